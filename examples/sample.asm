; Sample x86 assembler program (NASM, 64-bit Linux): counts the bytes of a string
; and ends with the count as its exit status.
; Assemble: nasm -f elf64 sample.asm    Link: ld -o sample sample.o
        global  _start

SYS_EXIT equ    60

        segment .data
message db      "Hello, Tavix", 0

        segment .text
_start: lea     rsi, [rel message]
        call    count           ; the count comes back in rcx
        mov     rdi, rcx        ; it becomes the exit status
        mov     eax, SYS_EXIT   ; back to the system
        syscall

; count: the bytes of the string at rsi up to its terminating 0, in rcx.
count:  enter   0, 0
        xor     rcx, rcx        ; the count
next:   cmp     byte [rsi+rcx], 0
        je      done            ; end of the string
        inc     rcx
        jmp     next
done:   leave
        ret
