; Sample x86 assembler program: counts the bytes of a string.
        .model small
        .data
message db      "Hello, Tavix", 0
        .code
start:  mov     ax, @data       ; reach the data segment
        mov     ds, ax
        lea     si, message
        xor     cx, cx          ; the count
next:   cmp     byte ptr [si], 0
        je      done            ; end of the string
        inc     cx
        inc     si
        jmp     next
done:   call    report
        mov     ax, 4C00h       ; back to the system
        int     21h
report  proc
        ; nothing to show yet
        ret
report  endp
        end     start
