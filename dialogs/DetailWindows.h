#pragma once

#include <QMap>
#include <QPointer>

class CommentBox;
class MapBox;

// The open comment and map windows, keyed by their window numbers, and the opening of a
// window for the current event, ID code or map (DispatchState).
namespace DetailWindows {

QMap<qint32, QPointer<CommentBox>>& OpenCommentWindows();
QMap<qint32, QPointer<MapBox>>& OpenMapWindows();

// Whether the comment window being opened may change the comment log.
bool CommentsEditable();

// Brings the open window of the same object (key, map reference and, with type-code
// information, type code) forward, or opens a new one. Nothing without a translation.
void ShowCommentBox(bool editable);
// Brings the open window of the same translation and map reference forward, or opens a
// new one. Nothing without a map reference.
void ShowMapBox();

// The station's shutdown: every open comment and map window closes.
void CloseAll();

}  // namespace DetailWindows
