#pragma once

#include <QString>

// Creates the document folder with any missing parents, then its subfolders
// "WORD", "EXCEL", "PDF", "REQUEST" and "Project". Folders that exist already
// are no error; failures are ignored (the steps that write there report).
void CreateDocumentFolders(const QString& folder);
