# UPnP: the test control point, for renderers announced on this host.
cp_cmd="/usr/bin/python3 $top/tests/support/upnp/control_point.py --iface \${VYR_UPNP_IFACE:-lo}"
say "UPnP discover:    $cp_cmd --type urn:schemas-upnp-org:device:MediaRenderer:1 discover"
say "UPnP action:      $cp_cmd --uuid UUID call AVTransport GetTransportInfo InstanceID=0"
say "UPnP events:      $cp_cmd --uuid UUID subscribe AVTransport RenderingControl"
