# Debug data service, and the test TV server behind the debug shell's mailbox
# (the real TV server is not on this host).
start_service vyrdebug "$BIN/vyrdebug"
answers_binder vyrdebug TvDebugService
say "vyrdebug serves binder \"TvDebugService\"; its console lines go to $VYR_ROOT/dev/console"
start_service tvserver "$BIN/fake_tvserver" "$top/tests/tvdbgshell/tvserver.script"
answers_line tvserver ready
say "debug shell: VYR_ROOT=$VYR_ROOT VYR_RUNTIME_DIR=$VYR_RUNTIME_DIR $BIN/tvdbgshell"
