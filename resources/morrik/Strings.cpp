// The string table of the explorer library Morrik.
#include "resources/morrik/MorrikTables.h"
#include "resources/morrik/Resource.h"

// Returns the library's string table as pairs of a resource id from Resource.h and its text. Some
// texts hold placeholders that the caller fills: %1, %2 and %3 in the tree-file notices, with
// meanings the comments in Resource.h assign, and a printf-style %s in IDS_EXPLORE_BAD_BACKUP.
// Each text must therefore go through the matching kind of formatting call.
std::span<const StringEntry> MorrikStrings()
{
    // The array is static, built once and alive for the whole program, so the returned span stays
    // valid. Entries are not sorted by id: 62001 follows 62029 and 62140 follows 62112, so nothing
    // may rely on their position. The second and third probe tries appear as bare numbers, 62033
    // and 62034, right after IDS_PROBE_TRY_1, so the nth try is IDS_PROBE_TRY_1 plus n minus 1.
    static const StringEntry strings[] = {
        { IDS_TREE_CAMERA_EXISTS, "そのカメラは既に存在します。もう一度登録しますか？" },
        { IDS_TREE_NAME_USED, "その名前は既に使われています。他の名前を使用して下さい。" },
        { IDS_TREE_DVR_EXISTS, "そのDVRは既に存在します。" },
        { IDS_TREE_MY_CAMERA, "マイカメラ" },
        { IDS_TREE_LOCAL_CAMERA, "ローカルエリアカメラ" },
        { IDS_TREE_MY_DVR, "My DVR" },
        { IDS_TREE_LOCAL_DVR, "ローカルエリアDVR" },
        { IDS_TREE_ZPT, "ZPT" },
        // The add and edit dialogs and the tree's commands.
        { IDS_DELETE_FOLDER_ASK, "フォルダを削除してよろしいですか？" },
        { IDS_DELETE_CAMERA_ASK, "カメラを削除してよろしいですか？" },
        { IDS_DELETE_DVR_ASK, "本当にDVRを削除してよろしいですか？" },
        { IDS_CAM_INFO_SERIAL, "\r\n $ シリアル番号 : " },
        { IDS_CAM_INFO_MAC, "\r\n $ MACアドレス :" },
        { IDS_DELETE_ONLY_ITEMS, "フォルダまたはDVR項目のみ削除できます。" },
        { IDS_PROBE_TRY_1, "1回目" },
        { 62033, "2回目" },
        { 62034, "3回目" },
        { IDS_CAMERA_FOUND, "カメラが見つかりました。" },
        { IDS_CAMERA_NOT_FOUND, "カメラが見つかりません。" },
        { IDS_EDIT_DVR, "DVRの編集" },
        { IDS_NEW_FOLDER, "新しいフォルダ" },
        { IDS_RENAME_CHANNEL, "チャンネル名の変更" },
        { IDS_HOST_NOT_RESOLVED, "アドレスが見つかりません。アドレスを確認して下さい。" },
        // The explorer dialogs.
        { IDS_EXPLORE_FOLDER_SELECTED, "フォルダは選択されています。" },
        { IDS_EXPLORE_BAD_BACKUP, "ファイル%sは無効なバックアップファイルです。\n\t開けませんでした。" },
        // Discovery and the port query.
        { IDS_CONNECTION_CLOSED, "接続を閉じました。" },
        // The tree file and the local-area root.
        { IDS_TREE_FILE_UNREADABLE,
            "The device tree file %1 cannot be read. The tree starts empty and is not saved to that file." },
        { IDS_TREE_FILE_UNKNOWN,
            "The device tree file %1 was written in a format that this version cannot read. The tree "
            "starts empty and is not saved to that file." },
        { IDS_TREE_SAVE_REFUSED,
            "The device tree is not saved: %1 could not be read at start and is kept as it is." },
        { IDS_TREE_SAVE_FAILED,
            "The device tree could not be saved to %1. The change is lost when the program ends." },
        { IDS_TREE_FILE_DAMAGED,
            "The device tree file %1 is damaged: it announces records that are not there. The tree shows "
            "what could be read, and the file is kept as it is and not saved to." },
        { IDS_INSTALL_FOLDER_MISSING,
            "The folder %1 for the device tree cannot be found or made. The tree starts empty and is not "
            "saved." },
        { IDS_TREE_FILE_ORPHANS,
            "The device tree file %1 holds devices or folders whose folder is missing. The tree shows "
            "what could be placed, and the file is kept as it is and not saved to." },
        { IDS_TREE_FILE_MOVED_ASIDE,
            "The device tree file %1 could not be read. It was moved to %2 and the tree starts empty." },
        { IDS_TREE_FILE_UNDERCOUNTED,
            "The device tree file %1 is damaged: it holds more records than it announces. The tree shows "
            "the records it announces, and the file is kept as it is and not saved to." },
        { IDS_TREE_FILE_MISCOUNTED,
            "The device tree file %1 is damaged: %3 devices could be read. The whole file was moved to %2, "
            "and the tree holds what could be read." },
        { IDS_TREE_CHANGE_UNDONE,
            "The folder \"%2\" was deleted or renamed in another program meanwhile, and nothing tells which "
            "folder of %1 it is now. What was done to it here is not done to another folder: the tree shows "
            "the "
            "file as it is." },
        { IDS_TREE_FILE_ONLY_ASIDE,
            "The device tree file %1 is not there, but a damaged copy of it was kept at %2. The tree starts "
            "empty; the kept copy is left as it is." },
        { IDS_TREE_FILE_CHANGING,
            "The device tree file %1 was being written while it was read: the tree shows the %3 devices "
            "read, "
            "and the next save keeps what the file holds besides." },
        { IDS_TREE_DEVICE_DELETED,
            "デバイス%1は、この画面または他のプログラムで既に削除されています。編集は保存されません。" },
        // The registration server's download.
        { IDS_REGSERVER_CONNECTION_FAILED, "Connection failed." },
        { IDS_REGSERVER_REFUSED, "The registration server %1 answered: %2" },
        { IDS_LOCAL_AREA_FULL,
            "The local area lists %1 devices, the most it holds. Further devices found on the network "
            "are not listed." },
    };
    // The array converts to a span of all its entries, with its length counted by the compiler, so
    // adding an entry needs no change here. An id listed twice stays twice in the span. The two
    // camera-info texts begin with CR LF, so each starts a line of its own when appended to other
    // text.
    return strings;
}
