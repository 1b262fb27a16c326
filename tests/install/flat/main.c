/* A C application on the flat TV base functions: registers its event
 * receiver with the TV base service and waits for one event. */
#define _POSIX_C_SOURCE 200809L
#include <EventManagerALData.h>
#include <linux_vyrtv_notify.h>
#include <pthread.h>
#include <stdio.h>
#include <time.h>

static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t g_cond = PTHREAD_COND_INITIALIZER;
static int g_code = 0;
static unsigned g_len = 0;
static unsigned char g_data[4];

static void onTvEvent(int eventCode, void* data, unsigned int len, void* user) {
    (void)user;
    pthread_mutex_lock(&g_lock);
    g_code = eventCode;
    g_len = len;
    for (unsigned i = 0; i < len && i < sizeof(g_data); ++i) {
        g_data[i] = ((unsigned char*)data)[i];
    }
    pthread_cond_signal(&g_cond);
    pthread_mutex_unlock(&g_lock);
}

int main(void) {
    if (linux_tv_registerCallbackFunc(onTvEvent) != 0) {
        return 1;
    }
    printf("registered\n");
    fflush(stdout);
    struct timespec until;
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += 30;
    pthread_mutex_lock(&g_lock);
    while (g_code == 0) {
        if (pthread_cond_timedwait(&g_cond, &g_lock, &until) != 0) {
            break;
        }
    }
    int ok = g_code == 0x60002 && g_len == 3 && g_data[0] == 0 && g_data[1] == 1 && g_data[2] == 2;
    printf("event 0x%x, %u bytes\n", (unsigned)g_code, g_len);
    pthread_mutex_unlock(&g_lock);
    linux_tv_unRegisterCallbackFunc(onTvEvent);
    return ok ? 0 : 1;
}
