# The media player is not resident: the launcher starts vyrMPlayer for each
# playback with a Base64 media argument, under the application manager, and
# it ends on the manager's "stop".
if [ -x "$BIN/vyrMPlayer" ]; then
  stops_through_gam_matching 'vyrMPlayer*'
  say "media player:     not resident; one playback: VYR_ROOT=$VYR_ROOT VYR_RUNTIME_DIR=$VYR_RUNTIME_DIR $BIN/vyrMPlayer \$(printf %s '{\"url\":\"file:///path/to/media\"}' | base64 -w0) &"
  say "media stop:       ipccall gam '{\"method\":\"send\",\"param\":{\"target\":\"vyrMPlayer\",\"command\":\"stop\"}}'"
else
  echo "media player skipped: vyrMPlayer is not built"
fi
