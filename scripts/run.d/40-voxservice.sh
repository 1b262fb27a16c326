# The voice service, after the stand-in platform and managers are up. Screen
# recognition runs the capture program from its device path.
mkdir -p "$VYR_ROOT/orvell/app/bin"
ln -sf "$BIN/screengrab" "$VYR_ROOT/orvell/app/bin/screengrab"
start_service voxservice "$BIN/VoxService"
answers_ipc voxservice Quorin.VoxService
"$BIN/ipccall" --wait 10000 Quorin.VoxService || echo "VoxService did not come up" >&2
say "voice service:    ipccall Quorin.VoxService '{\"method\":\"ask\",\"param\":{\"text\":\"hello\",\"fromUI\":false}}'"
say "voice events:     ipccall --events Quorin.VoxService 0"
