# Stand-in platform: the platform's main service (quorin.platform) and the
# application and surface managers (gam, sam). Later snippets start programs
# that link to them, so wait until they listen.
start_service quorin-platform "$BIN/quorinplatformd"
start_service appmgr "$BIN/appmgrd"
answers_ipc quorin-platform quorin.platform
answers_ipc appmgr gam
answers_ipc appmgr sam
for svc in quorin.platform gam sam; do
  "$BIN/ipccall" --wait 10000 "$svc" || echo "stand-in service $svc did not come up" >&2
done
say "platform state:   ipccall quorin.platform '{\"method\":\"getState\"}'"
say "change answers:   ipccall quorin.platform '{\"method\":\"setState\",\"param\":{\"volume\":30,\"usbDiskPath\":\"/mnt/usb/sda1\"}}'"
say "platform event:   ipccall quorin.platform '{\"method\":\"raiseEvent\",\"param\":{\"type\":3,\"id\":0,\"data\":{}}}'"
say "command an app:   ipccall gam '{\"method\":\"send\",\"param\":{\"target\":\"Karaoke\",\"command\":\"stop\"}}'"
say "app records:      ipccall gam '{\"method\":\"records\"}'"
say "voice recording:  ipccall sam '{\"method\":\"record\",\"param\":{\"target\":\"VoxService\",\"evt\":0}}'"
say "watch events:     ipccall --events SERVICE TYPE"
