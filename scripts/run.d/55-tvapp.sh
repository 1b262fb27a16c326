# The TV's application, as far as the renderer needs it: VyrDMR only
# announces a control point's SetVolume ("DLNA" event 6); the stand-in applies
# it to the stand-in platform's volume, which GetVolume answers and the
# renderer's Volume event follows. Only beside a renderer that is up.
if pid_of vyrdmr >/dev/null && ! printf '%s\n' "${not_up[@]}" | grep -qx vyrdmr; then
  start_service tvapp "$BIN/tvappd"
  answers_line tvapp ready
  if await tvapp; then
    say "TV application:   tvappd, applies SetVolume (\"DLNA\" event 6) to the platform's volume"
    say "renderer volume:  $dmr_cp --uuid $dmr_uuid call RenderingControl SetVolume InstanceID=0 Channel=Master DesiredVolume=37"
  fi
fi
