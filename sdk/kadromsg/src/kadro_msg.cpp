#include "KadroMsg.h"

#include <cstdlib>

void CKadroMsg::FreeSignal() {
    std::free(m_data);
    m_data = nullptr;
    m_len = 0;
}
