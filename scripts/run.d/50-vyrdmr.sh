# The DLNA renderer, in a network namespace of its own: SSDP stays off the
# host's network, and so does the control point that talks to it. Inside: lo
# up and a veth link eth0 with a fixed MAC, so the device keeps its UUID
# (the MD5 of the MAC) across runs. The stand-ins are reached over path
# sockets in VYR_RUNTIME_DIR, which do not depend on the namespace.
dmr_mac=02:fc:00:00:00:01
dmr_uuid=$(printf %s "${dmr_mac//:/}" | tr a-f A-F | md5sum | cut -c1-32)
if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
  start_service vyrdmr unshare -n sh -c '
    ip link set lo up &&
    ip link add eth0 type veth peer name eth0-peer &&
    ip link set eth0 address "$1" &&
    ip link set eth0 up && ip link set eth0-peer up &&
    VYR_UPNP_IFACE=lo exec "$0" -f "Vyr Renderer"' "$BIN/VyrDMR" "$dmr_mac"
  answers_ipc vyrdmr DLNA
  answers_upnp vyrdmr "$dmr_uuid"
  stops_through_gam vyrdmr VyrDMR
  if await vyrdmr; then
    dmr_cp=$(control_point_in "$(pid_of vyrdmr)")
    say "renderer:         VyrDMR, UPnP uuid $dmr_uuid, in the network namespace of pid $(pid_of vyrdmr) (lo)"
    say "renderer find:    $dmr_cp --uuid $dmr_uuid discover"
    say "renderer action:  $dmr_cp --uuid $dmr_uuid call RenderingControl GetVolume InstanceID=0 Channel=Master"
    say "renderer events:  $dmr_cp --uuid $dmr_uuid subscribe AVTransport RenderingControl"
    say "renderer IPC:     ipccall --events DLNA 0"
    say "renderer stop:    ipccall gam '{\"method\":\"send\",\"param\":{\"target\":\"VyrDMR\",\"command\":\"stop\"}}'"
  fi
else
  echo "VyrDMR skipped: its private network namespace (unshare -n) needs root" >&2
fi
