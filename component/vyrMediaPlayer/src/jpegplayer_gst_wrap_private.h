#pragma once
// The JPEG player's state over GStreamer (exported like the media player's).
#include <gst/gst.h>

class JpegPlayerGstWrapPrivate {
public:
    JpegPlayerGstWrapPrivate() = default;
    virtual ~JpegPlayerGstWrapPrivate();

    static gboolean busCallback(GstBus* bus, GstMessage* msg, gpointer data);

    GstElement* m_pstPlaybin = nullptr;
    GstElement* m_video_sink = nullptr;
    guint m_u32BusWatchId = 0;
    gchar* m_pszUri = nullptr;
};

extern JpegPlayerGstWrapPrivate* mjGstWrapPrivate;
