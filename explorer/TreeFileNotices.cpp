/*
 * Wraps tree-file reads with message boxes for failures the user must see; the read's status or
 * record number is passed back unchanged.
 */
#include "explorer/TreeFileNotices.h"

#include "platform/base/Services.h"
#include "platform/msg/WndBase.h"

namespace morrik
{

TreeFileStatus TellTreeFileRead(TreeFileStatus status)
{
    if (status == TreeFileStatus::OutOfMemory) {
        AfxMessageBox("The memory is full.\nCCamConfigView::ConsistLinkedList\n", MB_OK);
        PostQuitMessage(0);
    }
    return status;
}

TreeFileStatus ReadTreeFileAndConsistLlistTelling(
    const std::string& path, TreeFileLists* lists, TreeFileReading* reading)
{
    return TellTreeFileRead(ReadTreeFileAndConsistLlist(path, lists, reading));
}

int ReadTreeFileAndFindNoOfMacAndSerialTelling(const std::string& path, const CAM_SERIAL_MAC_INFO& key)
{
    bool read = false;
    const int number = ReadTreeFileAndFindNoOfMacAndSerial(path, key, &read);
    // A file that could not be read stays silent; only a read that found no match is reported.
    if (number < 0 && read)
        AfxMessageBox("File error! Item not found!", MB_OK);
    return number;
}

} // namespace morrik
