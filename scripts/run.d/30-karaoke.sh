# The karaoke service on a simulated kernel side (the karaoke driver's nodes
# and one USB microphone of the engine's family), after the stand-in platform.
if "$PEERS/karaoke_run_root" "$VYR_ROOT"; then
  start_service karaoke "$BIN/karaoke"
  answers_ipc karaoke zemios.karaoke
  if await karaoke; then
    say "karaoke:          zemios.karaoke (JSON IPC)"
    say "karaoke console:  karaoketest   (enable, setMicVolume,50, getMicVolume ...)"
    say "karaoke events:   ipccall --events zemios.karaoke 0"
    say "microphone gain:  cat $VYR_ROOT/sys/class/qvkaraoke/usb_mic_gain_l"
  fi
else
  echo "karaoke skipped: cannot lay its kernel side under $VYR_ROOT" >&2
  not_up+=(karaoke)
fi
