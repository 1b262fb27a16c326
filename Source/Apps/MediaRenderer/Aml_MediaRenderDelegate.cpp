#include "Aml_MediaRenderDelegate.h"

namespace {

// Built during static initialisation, so it is destroyed after everything made later.
Aml_MediaRenderDelegate* const g_builtBeforeMain = Aml_MediaRenderDelegate::getInstance();

}  // namespace

Aml_MediaRenderDelegate* Aml_MediaRenderDelegate::getInstance() {
    static Aml_MediaRenderDelegate delegate;
    return &delegate;
}

Aml_MediaRenderDelegate::~Aml_MediaRenderDelegate() {
    std::lock_guard<std::mutex> guard(m_lock);
    discardPlayerLocked();
}

void Aml_MediaRenderDelegate::Play() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_player) {
        m_player->start();
    }
}

void Aml_MediaRenderDelegate::Pause() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_player) {
        m_player->pause();
    }
}

void Aml_MediaRenderDelegate::pauseIfCurrent(unsigned long player) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_player && m_player->serial() == player) {
        m_player->pause();
    }
}

VyrGstPlayer* Aml_MediaRenderDelegate::getplayer() {
    return m_player.get();
}

void Aml_MediaRenderDelegate::discardPlayerLocked() {
    if (!m_player) {
        return;
    }
    m_player->stop();
    m_player->Interrupt();
    m_player->release();
    m_player.reset();
}

void Aml_MediaRenderDelegate::openPlayerLocked(const NPT_String& uri) {
    m_player.reset(new VyrGstPlayer(this));
    m_player->setDataSource(uri);
    m_player->Start();
}
