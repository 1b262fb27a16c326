#ifndef MODIFY_COLOR14_XML_H
#define MODIFY_COLOR14_XML_H
// The colour files of the picture database: per source group, the
// saturation, hue and brightness (luma) of the 14 colour regions as
// "Control" elements ("name", "value") of an XML document's Group/Page.
typedef struct _S_CMS_PQ_COLOR {
    int CMSPqColorSat[14];  // by SoC colour index
    int CMSPqColorHue[14];
    int CMSPqColorLuma[14];
} S_CMS_PQ_COLOR;

// The colour files in source-group order (ATV, AV, DTV, HDMI, HDR, MPEG HD, MPEG SD).
extern const char* const CMSFilePath[7];
// Control names by colour index, e.g. "CMS_sat_red" at index 3.
extern const char* const CMSColorSatName[14];
extern const char* const CMSColorHueName[14];
extern const char* const CMSColorLumaName[14];

// Reads the 42 values of one file into the record (entries without a
// control stay as they were); 0, or -1 when the file cannot be read.
int getCMSColorFromXml(char* xmlFile, S_CMS_PQ_COLOR& cmsPqColor);
// Writes the 42 values into one file, replacing it whole with its mode
// kept; every other element and attribute is saved unchanged. 0 or -1.
int setCMSColorToXml(char* xmlFile, S_CMS_PQ_COLOR& cmsPqColor);

#endif  // MODIFY_COLOR14_XML_H
