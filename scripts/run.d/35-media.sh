# The media playback program with nothing to play, after the application
# manager: clients reach "media.quorin" and start media or photos through it.
start_service media "$BIN/vyrMPlayer"
answers_binder media media.quorin
say "media service:    binder \"media.quorin\" (libmediaclient); end it: ipccall gam '{\"method\":\"send\",\"param\":{\"target\":\"vyrMPlayer\",\"command\":\"stop\"}}'"
