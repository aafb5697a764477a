# What the two start-up benches (bench/startup.sh, bench/startup-wine.sh) do
# alike; sourced by both.

# Starts an Xvfb on a display it picks itself (-displayfd: the server writes
# the number of a free one), sets xvfb_pid and exports DISPLAY.
start_xvfb() {
  local display_fd display_number
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -noreset -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
  xvfb_pid=$!
  read -r -u "$display_fd" display_number
  exec {display_fd}>&-
  export DISPLAY=":$display_number"
}

# ratio A B: A / B to two places.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The median of the numbers on standard input, one per line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
