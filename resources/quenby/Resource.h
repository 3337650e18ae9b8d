// Resource ids of the live viewer library Quenby. Its tables are its own, so
// its numbers may mean something else in the program that hosts it.
#pragma once

// Strings: the notices along the foot of the picture.
#define IDS_NOTICE_LOST 1
#define IDS_NOTICE_STALLED 2
#define IDS_NOTICE_REFUSED 3
