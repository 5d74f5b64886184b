set terminal pngcairo noenhanced size 900,620 font "DejaVu Sans,10"
set xrange [0.3:1]
set output "transfer-sweep.png"
set multiplot layout 2,1 title "Секция 6 кВ, резерв сдвинут на 30°: перевод по режимам в зависимости от нагрузки дымососов"
set grid
set key outside right
set xlabel "Mc дымососов, о.е."
set ylabel "бестоковая пауза, с"
set yrange [0:0.7]
plot "transfer-sweep.dat" u 1:2 w lp lw 2 pt 7 t "fixed (в T2)", \
     "" u 1:5 w lp lw 2 pt 5 t "fast → in_phase", \
     "" u 1:8 w lp lw 2 pt 9 dt 2 t "in_phase", \
     "" u 1:11 w lp lw 1 pt 13 dt 3 t "residual → backup"
set ylabel "|Mэ|пик / Mкз"
set yrange [0:1.1]
plot "transfer-sweep.dat" u 1:3 w lp lw 2 pt 7 t "fixed (в T2)", \
     "" u 1:6 w lp lw 2 pt 5 t "fast → in_phase", \
     "" u 1:9 w lp lw 2 pt 9 dt 2 t "in_phase", \
     "" u 1:12 w lp lw 1 pt 13 dt 3 t "residual → backup"
unset multiplot
