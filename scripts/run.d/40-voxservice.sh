# The voice service on the local speech backend, after the stand-in platform
# and managers. Screen recognition runs the capture program from its device
# path.
export VYR_SPEECH_BACKEND=local
mkdir -p "$VYR_ROOT/orvell/app/bin"
ln -sf "$BIN/screengrab" "$VYR_ROOT/orvell/app/bin/screengrab"
start_service voxservice "$BIN/VoxService"
answers_ipc voxservice Quorin.VoxService
if await voxservice; then
  say "voice service:    Quorin.VoxService (JSON IPC, speech backend $VYR_SPEECH_BACKEND)"
  say "voice question:   ipccall Quorin.VoxService '{\"method\":\"ask\",\"param\":{\"text\":\"hello\",\"fromUI\":false}}'"
  say "voice speech:     ipccall Quorin.VoxService '{\"method\":\"speakText\",\"param\":{\"textContent\":\"hello\"}}'"
  say "voice events:     ipccall --events Quorin.VoxService 0"
  say "screen capture:   /orvell/app/bin/screengrab -> $BIN/screengrab"
fi
