#!/bin/sh
# Seeds for the terminal input decoder: what xterm, the Linux console and
# a terminal with the fuller keyboard protocol send for keys, the mouse,
# pastes and answers.
set -e
out=$1
mkdir -p "$out"
printf 'ab\r\t\177\010\003\032\034\033x\033X\033\033' > "$out/controls"
printf '\033[A\033OB\033[1;5C\033[1;3D\033[H\033[F\033[2~\033[3;5~\033[5~\033[6~\033[Z' > "$out/cursor-keys"
printf '\033OP\033[15~\033[21;3~\033[24~\033[1;2P\033[[A\033[[E' > "$out/function-keys"
printf '\033[27u\033[120;3u\033[99;5u\033[97;1:3u\033[57417u\033[27;5;99~' > "$out/keyboard-protocol"
printf '\033[<0;10;5M\033[<32;12;5M\033[<0;12;5m\033[<35;1;1M\033[<64;7;8M\033[<65;7;8M\033[<2;3;3M\033[<2;3;3m' > "$out/mouse"
printf '\033[200~pasted\r\ntext\033[A\003\033[201~' > "$out/paste"
printf '\033[?0u\033[?62;4;22c\033[6;17;9t\033[4;480;640t\033_Gi=31;OK\033\\\033]11;rgb:0000/0000/0000\007' > "$out/answers"
printf '\303\251\342\224\200\360\237\230\200\377\200' > "$out/utf8"
