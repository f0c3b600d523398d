#pragma once

// The message boxes a test sees, and the texts they show.

#include "framework/MsgBox.h"
#include "framework/Types.h"

#include <vector>

namespace Quorvane::Testing {

// The texts of the message boxes, with their Italian defaults.
namespace Shown {
inline const String Success = "Collegamento alla cartella creato correttamente in DropBox";
inline const String Exists = "Cartella gi\xC3\xA0 esistente";
inline const String Fail = "Collegamento non creato";
inline const String OnlyFolders = "Puoi creare solo collegamenti a cartelle.";
inline const String Error = "Errore imprevisto";
inline const String EmptyDiscovery = "Errore imprevisto\nImpossibile trovare DropBox.";
inline const String EmptyClick = "Errore imprevisto\nImpossibile trovare Dropbox";
inline const String PathMessage = "Il percorso per la cartella di DropBox \xC3\xA8  ";
inline const String Start = "Trascina la cartella da aggiungere sul Logo DropBox";
} // namespace Shown

// Sees and dismisses every message box for the length of the test, keeping their texts in order.
class MessageBoxes {
public:
    MessageBoxes();
    ~MessageBoxes();
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    const std::vector<String>& Texts() const { return m_texts; }
    void Clear() { m_texts.clear(); }

private:
    std::vector<String> m_texts;
    MessageBoxWatcher m_previous;
};

} // namespace Quorvane::Testing
