#ifndef PANELCTRL_STATE_H
#define PANELCTRL_STATE_H
// File-level state of the panel controller: the panel list of board.ini, the
// current panel, the board codes and the saved display mode. Plain data:
// tests may read it.
#include <string>
#include <vector>

#include "vyr_type.h"

extern unsigned int m_u8ProjectId;
extern unsigned int m_u8PanelTotalNum;
extern std::vector<std::string> m_pPanelList;
extern std::vector<std::string> m_pPanelSizeList;
extern std::string m_CurrentPanelName;
extern std::string m_CurrentPanelSize;
extern CHAR aVyrModel[16];
extern CHAR aVyrType[16];
extern char display_mode[32];

namespace panelctrl {

// The board's picture directory ("/factory/atv/panel/<model>_<type>/pq/").
std::string pqDirectory();

}  // namespace panelctrl

#endif  // PANELCTRL_STATE_H
