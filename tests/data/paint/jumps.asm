start:  mov ax, 1     ; load
        jmp done
        JNZ again
        call print
done:   ret
