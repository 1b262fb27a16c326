# Stand-in platform: the platform's main service (quorin.platform) and the
# application and surface managers (gam, sam). Every later program links to
# them, so they come first. The event manager has no program: it delivers
# over datagram sockets in the runtime directory.
start_service quorin-platform "$BIN/quorinplatformd"
start_service appmgr "$BIN/appmgrd"
answers_ipc quorin-platform quorin.platform
answers_ipc appmgr gam
answers_ipc appmgr sam
if await quorin-platform; then
  say "platform:         quorin.platform (JSON IPC)"
  say "platform state:   ipccall quorin.platform '{\"method\":\"getState\"}'"
  say "change answers:   ipccall quorin.platform '{\"method\":\"setState\",\"param\":{\"volume\":30,\"usbDiskPath\":\"/mnt/usb/sda1\"}}'"
  say "platform event:   ipccall quorin.platform '{\"method\":\"raiseEvent\",\"param\":{\"type\":3,\"id\":0,\"data\":{}}}'"
fi
if await appmgr; then
  say "app managers:     gam, sam (JSON IPC)"
  say "command an app:   ipccall gam '{\"method\":\"send\",\"param\":{\"target\":\"Karaoke\",\"command\":\"stop\"}}'"
  say "app records:      ipccall gam '{\"method\":\"records\"}'"
  say "voice recording:  ipccall sam '{\"method\":\"record\",\"param\":{\"target\":\"VoxService\",\"evt\":0}}'"
  say "watch events:     ipccall --events SERVICE TYPE"
fi
