#!/bin/sh
# prof.sh SRC: per-function executed instructions, pass68 -O vs gcc -O2
src=$1; b=/work/wt/gapc/build; top=/work/wt/gapc
RUN_BINARY_OUT=/tmp/gapc_prof/po.bin PASS68_FLAGS=-O $top/tests/run/run_program.sh pass68 $b $src >/dev/null
RUN_BINARY_OUT=/tmp/gapc_prof/g2.bin GCC_OPT=-O2 $top/tests/run/run_program.sh gcc $b $src >/dev/null
for x in po:m68000 g2:m68020; do
  bin=${x%%:*}; cpu=${x##*:}
  qemu-m68k -cpu $cpu -singlestep -d nochain,exec -D /tmp/gapc_prof/$bin.log /tmp/gapc_prof/$bin.bin </dev/null >/dev/null 2>&1
  m68k-linux-gnu-nm -n /tmp/gapc_prof/$bin.bin | awk '$2 ~ /[tTW]/ && $3 !~ /_L[0-9]+$/ {print $1, $3}' > /tmp/gapc_prof/$bin.syms
  awk -F"[][/]" "/^Trace/ { print \$3 }" /tmp/gapc_prof/$bin.log | sort | uniq -c | awk '{print $2, $1}' > /tmp/gapc_prof/$bin.addr
  awk 'NR==FNR { s[NR]=$1; nm[NR]=$2; n=NR; next } { while (j < n && (s[j+1] "") <= ($1 "")) j++; c[nm[j]] += $2 } END { for (k in c) print c[k], k }' /tmp/gapc_prof/$bin.syms /tmp/gapc_prof/$bin.addr | sort -rn | head -12 > /tmp/gapc_prof/$bin.fun
done
echo "--- pass68 -O"; cat /tmp/gapc_prof/po.fun; echo "--- gcc -O2"; cat /tmp/gapc_prof/g2.fun
