#include "UVABackend.h"

namespace {
std::string text(const char* s) {
    return s != nullptr ? s : "";
}
}  // namespace

UVABackend::AVComponent::AVComponent(ComponentType type_, ComponentKind kind_, const char* encoding_,
                                     bool encrypted_, double aspect_ratio_, const char* language_bcp_,
                                     const char* language_iso_, bool audio_description_, int audio_channels_,
                                     bool hearing_impaired_, const char* label_, const char* role_,
                                     int component_index_, int sid_, bool has_pid_, int pid_,
                                     bool has_component_tag_, int component_tag_)
    : type(type_),
      kind(kind_),
      has_encoding(encoding_ != nullptr),
      encoding(text(encoding_)),
      encrypted(encrypted_),
      aspect_ratio(aspect_ratio_),
      has_language(language_bcp_ != nullptr || language_iso_ != nullptr),
      language_bcp(text(language_bcp_)),
      language_iso(text(language_iso_)),
      audio_description(audio_description_),
      audio_channels(audio_channels_),
      hearing_impaired(hearing_impaired_),
      has_label(label_ != nullptr),
      label(text(label_)),
      has_role(role_ != nullptr),
      role(text(role_)),
      component_index(component_index_),
      sid(sid_),
      has_pid(has_pid_),
      pid(pid_),
      has_component_tag(has_component_tag_),
      component_tag(component_tag_) {}
