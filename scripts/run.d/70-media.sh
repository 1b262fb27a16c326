# The media player is not resident: the launcher starts vyrMPlayer for each
# playback, under the application manager, with the media's URI in Base64 as
# its argument; it serves "media.quorin" while it runs and ends on the
# manager's "stop", which the stop of this run sends to every one running.
if [ -x "$BIN/vyrMPlayer" ]; then
  stops_through_gam_matching vyrMPlayer
  say "media playback:   vyrMPlayer \"\$(printf %s file:///path/to/media.ogg | base64 -w0)\" &"
  say "media service:    binder \"media.quorin\" while a player runs (libmediaclient)"
  say "media stop:       ipccall gam '{\"method\":\"send\",\"param\":{\"target\":\"vyrMPlayer\",\"command\":\"stop\"}}'"
else
  echo "media player skipped: vyrMPlayer is not built"
fi
