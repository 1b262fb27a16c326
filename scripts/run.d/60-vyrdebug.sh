# Debug data service. Its print requests are forwarded (transaction code 2)
# to the TV services, which are not on this host: a recording peer stands for
# each, started before vyrdebug so its forwards find them. The test TV
# server sits behind the debug shell's mailbox.
for peer in TVBaseService VyrTvService CiService; do
  start_service "peer-$peer" "$PEERS/debug_recording_peer" "$peer"
  answers_binder "peer-$peer" "$peer"
  await "peer-$peer" && say "recording peer:   $peer (binder), forwarded requests in $run/logs/peer-$peer.log"
done
start_service vyrdebug "$BIN/vyrdebug"
answers_binder vyrdebug TvDebugService
if await vyrdebug; then
  say "debug service:    TvDebugService (binder); its console lines go to $VYR_ROOT/dev/console"
fi
start_service tvserver "$PEERS/fake_tvserver" "$TVSERVER_SCRIPT"
answers_line tvserver ready
if await tvserver; then
  say "test TV server:   behind /atv/.tv"
  say "debug shell:      tvdbgshell"
fi
