# The media player is not resident: the launcher starts vyrMPlayer for each
# playback, under the application manager, with the media's URI in Base64 as
# its argument; it serves "media.quorin" while it runs and ends on the
# manager's "stop", which the stop of this run sends to every one running.
# A few seconds of tone in the root, made with the installed GStreamer, give
# the printed line something to play.
if [ -x "$BIN/vyrMPlayer" ]; then
  stops_through_gam_matching vyrMPlayer
  mkdir -p "$VYR_ROOT/media"
  if gst-launch-1.0 -q audiotestsrc num-buffers=100 samplesperbuffer=1323 ! audioconvert ! vorbisenc ! oggmux ! \
    filesink location="$VYR_ROOT/media/sample.ogg" >"$run/logs/sample-media.log" 2>&1 </dev/null; then
    say "media playback:   vyrMPlayer \"\$(printf %s file:///media/sample.ogg | base64 -w0)\" >>$run/logs/vyrMPlayer.log 2>&1 &"
  else
    echo "no sample media: gst-launch-1.0 could not make $VYR_ROOT/media/sample.ogg (see $run/logs/sample-media.log)" >&2
    say "media playback:   vyrMPlayer \"\$(printf %s file:///path/to/media.ogg | base64 -w0)\" >>$run/logs/vyrMPlayer.log 2>&1 &"
  fi
  say "media service:    binder \"media.quorin\" while a player runs (libmediaclient)"
  say "media stop:       ipccall gam '{\"method\":\"send\",\"param\":{\"target\":\"vyrMPlayer\",\"command\":\"stop\"}}'"
else
  echo "media player skipped: vyrMPlayer is not built"
fi
