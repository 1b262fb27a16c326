#ifndef PMOC_IRTABLES_H
#define PMOC_IRTABLES_H
// The remote's key tables, handed to the SoC's remote tools.

// Loads the tables the EEPROM and the files under "/factory/ir" choose;
// with `withKeypad` also the front keypad's table.
void loadIrTables(bool withKeypad);
// Sets the remote receiver's protocol word ("0xff06" for use, "0x3" for standby).
void setIrProtocol(const char* word);

#endif  // PMOC_IRTABLES_H
