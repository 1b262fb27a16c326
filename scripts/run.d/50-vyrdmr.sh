# The DLNA renderer, in a network namespace of its own: SSDP stays off the
# host's network. Inside: lo up and a veth link eth0 with a fixed MAC, so the
# device keeps its UUID across runs. The stand-ins are reached over path
# sockets in VYR_RUNTIME_DIR, which do not depend on the namespace.
if unshare -n true 2>/dev/null; then
  start_service vyrdmr unshare -n sh -c '
    ip link set lo up &&
    ip link add eth0 type veth peer name eth0-peer &&
    ip link set eth0 address 02:fc:00:00:00:01 &&
    ip link set eth0 up && ip link set eth0-peer up &&
    VYR_UPNP_IFACE=lo exec "$0" -f "Vyr Renderer"' "$BIN/VyrDMR"
  answers_ipc vyrdmr DLNA
  dmr_cp="nsenter -t ${pids[-1]} -n /usr/bin/python3 $top/tests/support/upnp/control_point.py --iface lo"
  say "renderer:         VyrDMR in namespace of pid ${pids[-1]} (uuid cb66d956f96e6ef14cd7bac32f34f790)"
  say "renderer find:    $dmr_cp --type urn:schemas-upnp-org:device:MediaRenderer:1 discover"
  say "renderer action:  $dmr_cp --uuid cb66d956f96e6ef14cd7bac32f34f790 call AVTransport GetTransportInfo InstanceID=0"
  say "renderer events:  ipccall --events DLNA 0"
else
  echo "VyrDMR skipped: making a network namespace (unshare -n) needs privileges" >&2
fi
