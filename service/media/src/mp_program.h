#pragma once
// The media playback program's own steps: environment, player registration,
// the start-up control thread and the application manager's callbacks.
#include "GamClient.h"

void initEnvValue();
void VYR_MediaPlayer_Init();
// Plays the program argument (uri may be null); the control thread's body.
void* mpRunCtrlThread(void* uri);
int OnSyncCallback(GAM_CLIENT_CMD_TYPE_T type, const void* data, int length);
int OnAsyncCallback(GAM_CLIENT_CMD_TYPE_T type, const void* data, int length);
// A lifecycle command to the application manager ("am").
void vyr_GAM_sendCmd(const char* command);
// The whole lifecycle; returns the exit status.
int vyrMPlayerMain(int argc, char** argv);
