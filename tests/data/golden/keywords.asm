; a comment record: PROC and CALL stay in the comment colour
_TEXT   SEGMENT WORD PUBLIC 'CODE'
        PUBLIC  main
main    PROC    NEAR
        ENTER   8,0
        mov     ax,[bp+4]
        CALL    print
        jmp     done
done:   LEAVE
        RET
main    ENDP
point   STRUC
point   ENDS
data    segment word
helper  proc    near
        enter   4,0
        call    print           ; call in a comment
        leave
        ret
helper  ENDP
        RETF                    ; RETF and PROCS are no keywords
