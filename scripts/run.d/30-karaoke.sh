# The karaoke service on a simulated kernel side (the karaoke driver's nodes
# and one USB microphone of the engine's family), after the stand-in platform.
"$BIN/karaoke_run_root" "$VYR_ROOT" || echo "cannot lay the karaoke kernel side" >&2
start_service karaoke "$BIN/karaoke"
answers_ipc karaoke zemios.karaoke
"$BIN/ipccall" --wait 10000 zemios.karaoke || echo "karaoke did not come up" >&2
say "karaoke console:  VYR_RUNTIME_DIR=$VYR_RUNTIME_DIR $BIN/karaoketest   (enable, setMicVolume,50, getMicVolume ...)"
say "karaoke events:   ipccall --events zemios.karaoke 0"
say "microphone gain:  cat $VYR_ROOT/sys/class/qvkaraoke/usb_mic_gain_l"
