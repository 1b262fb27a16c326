// Reader and writer of the colour files.
#include "modify_color14_xml.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <log/log.h>
#include <tinyxml2.h>

#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@pqctrl"

const char* const CMSFilePath[7] = {
    "/atv/db/CMS/CMS_ATV.xmlHide",     "/atv/db/CMS/CMS_AV.xmlHide",  "/atv/db/CMS/CMS_DTV.xmlHide",
    "/atv/db/CMS/CMS_HDMI.xmlHide",    "/atv/db/CMS/CMS_HDR.xmlHide", "/atv/db/CMS/CMS_MPEG_HD.xmlHide",
    "/atv/db/CMS/CMS_MPEG_SD.xmlHide",
};

#define CMS_NAMES(param)                                                                        \
    {                                                                                           \
        "CMS_" param "_blue_purple", "CMS_" param "_purple", "CMS_" param "_purple_red",        \
            "CMS_" param "_red", "CMS_" param "_skin_cheeks", "CMS_" param "_skin_hair_cheeks", \
            "CMS_" param "_skin_yellow", "CMS_" param "_yellow", "CMS_" param "_yellow_green",  \
            "CMS_" param "_green", "CMS_" param "_green_cyan", "CMS_" param "_cyan",            \
            "CMS_" param "_cyan_blue", "CMS_" param "_blue"                                     \
    }

const char* const CMSColorSatName[14] = CMS_NAMES("sat");
const char* const CMSColorHueName[14] = CMS_NAMES("hue");
const char* const CMSColorLumaName[14] = CMS_NAMES("luma");

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// The file parsed and its first Control element found; null (logged) otherwise.
XMLElement* loadControls(const char* func, const char* xmlFile, XMLDocument* doc, unsigned* mode) {
    std::string text;
    if (xmlFile == nullptr || !vyrhost::readRegularFile(vyrhost::rootPath(xmlFile), &text, mode) ||
        doc->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        ALOGE("%s,load %s fail!", func, xmlFile != nullptr ? xmlFile : "(null)");
        return nullptr;
    }
    XMLElement* root = doc->RootElement();
    if (root == nullptr) {
        ALOGE("%s,root node is NULL!", func);
        return nullptr;
    }
    XMLElement* group = root->FirstChildElement("Group");
    if (group == nullptr) {
        ALOGE("%s,Group node is NULL!", func);
        return nullptr;
    }
    XMLElement* page = group->FirstChildElement("Page");
    if (page == nullptr) {
        ALOGE("%s,Page node is NULL!", func);
        return nullptr;
    }
    XMLElement* control = page->FirstChildElement("Control");
    if (control == nullptr) {
        ALOGE("%s,Control node is NULL!", func);
    }
    return control;
}

// The first element from `first` on (any element name) whose "name" is `name`.
XMLElement* findControl(XMLElement* first, const char* name) {
    for (XMLElement* e = first; e != nullptr; e = e->NextSiblingElement()) {
        const char* attr = e->Attribute("name");
        if (attr != nullptr && std::strcmp(attr, name) == 0) {
            return e;
        }
    }
    return nullptr;
}

// Each colour index with its three names and the record's three entries.
template <class F>
void forEachControl(S_CMS_PQ_COLOR& color, F f) {
    for (int i = 0; i < 14; ++i) {
        f(CMSColorSatName[i], &color.CMSPqColorSat[i]);
        f(CMSColorHueName[i], &color.CMSPqColorHue[i]);
        f(CMSColorLumaName[i], &color.CMSPqColorLuma[i]);
    }
}

}  // namespace

int getCMSColorFromXml(char* xmlFile, S_CMS_PQ_COLOR& cmsPqColor) {
    XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    unsigned mode = 0;
    XMLElement* first = loadControls(__func__, xmlFile, &doc, &mode);
    if (first == nullptr) {
        return -1;
    }
    forEachControl(cmsPqColor, [&](const char* name, int* entry) {
        XMLElement* e = findControl(first, name);
        const char* value = e != nullptr ? e->Attribute("value") : nullptr;
        if (e == nullptr) {
            ALOGE("%s,%s isn't found !", __func__, name);
        } else if (value != nullptr) {
            // Decimal, "0x" hexadecimal or leading-0 octal.
            *entry = static_cast<int>(std::strtol(value, nullptr, 0));
        }
    });
    return 0;
}

int setCMSColorToXml(char* xmlFile, S_CMS_PQ_COLOR& cmsPqColor) {
    XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    unsigned mode = 0;
    XMLElement* first = loadControls(__func__, xmlFile, &doc, &mode);
    if (first == nullptr) {
        return -1;
    }
    forEachControl(cmsPqColor, [&](const char* name, int* entry) {
        XMLElement* e = findControl(first, name);
        if (e == nullptr) {
            ALOGE("%s,%s isn't found !", __func__, name);
            return;
        }
        e->SetAttribute("value", std::to_string(*entry).c_str());
    });
    tinyxml2::XMLPrinter printer(nullptr, false);
    doc.Print(&printer);
    std::string text(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
    if (vyrhost::writeFileAtomic(vyrhost::rootPath(xmlFile), text, mode) != 0) {
        ALOGE("%s,save %s fail!", __func__, xmlFile);
        return -1;
    }
    return 0;
}
