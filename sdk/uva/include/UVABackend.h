#pragma once
// Common base of the browser's backends and the audio, video and subtitle
// components they describe.
#include <string>

class UVABackend {
public:
    enum ComponentType {
        COMPONENT_TYPE_VIDEO = 0,
        COMPONENT_TYPE_AUDIO = 1,
        COMPONENT_TYPE_SUBTITLE = 2,
    };
    enum ComponentKind {
        NONE = 0,
        MAIN = 1,
        SUPPLEMENTARY = 2,
    };

    struct Rect {
        int x;
        int y;
        int w;
        int h;
    };

    // One component of the current service. Text fields may be null (no value).
    class AVComponent {
    public:
        AVComponent(ComponentType type, ComponentKind kind, const char* encoding, bool encrypted,
                    double aspect_ratio, const char* language_bcp, const char* language_iso,
                    bool audio_description, int audio_channels, bool hearing_impaired, const char* label,
                    const char* role, int component_index, int sid, bool has_pid, int pid,
                    bool has_component_tag, int component_tag);
        virtual ~AVComponent() = default;

        void setActive(bool active) { m_active = active; }
        bool isActive() const { return m_active; }
        // The backend no longer lists this component.
        void markUnusedInBackend() { m_used = false; }
        bool isUsedInBackend() const { return m_used; }

        ComponentType type;
        ComponentKind kind;
        bool has_encoding;
        std::string encoding;
        bool encrypted;
        double aspect_ratio;
        bool has_language;
        std::string language_bcp;
        std::string language_iso;
        bool audio_description;
        int audio_channels;
        bool hearing_impaired;
        bool has_label;
        std::string label;
        bool has_role;
        std::string role;
        int component_index;
        int sid;
        bool has_pid;
        int pid;
        bool has_component_tag;
        int component_tag;

    private:
        bool m_active = false;
        bool m_used = true;
    };

    virtual ~UVABackend() = default;
};
