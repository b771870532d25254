#pragma once

// Installs the translation of the program's texts into the session's language, where there is
// one; the sources' English stays otherwise. Qt takes the language from LANGUAGE, LC_ALL,
// LC_MESSAGES or LANG. Call once, before any text is made.
void installTranslations();
