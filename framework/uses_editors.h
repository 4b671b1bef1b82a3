// Whether tv.h brings the editors (LUMORA_USES_EDITORS): when one of their
// Uses_ macros is defined, or when none of the framework's Uses_ macros is
// (a program that names nothing gets everything).  No include guard: each
// inclusion of tv.h decides afresh.
#undef LUMORA_USES_EDITORS
#if defined(Uses_TEditor) || defined(Uses_TMemo) || defined(Uses_TFileEditor) || \
    defined(Uses_TIndicator) || defined(Uses_TEditWindow) || defined(Uses_TFindDialogRec) || \
    defined(Uses_TReplaceDialogRec)
#define LUMORA_USES_EDITORS 1
#elif defined(Uses_TApplication) || defined(Uses_TBackground) || defined(Uses_TButton) || \
    defined(Uses_TChDirDialog) || defined(Uses_TCheckBoxes) || defined(Uses_TCluster) || \
    defined(Uses_TCollection) || defined(Uses_TColorDialog) || defined(Uses_TColorDisplay) || \
    defined(Uses_TColorGroup) || defined(Uses_TColorGroupList) || defined(Uses_TColorItem) || \
    defined(Uses_TColorItemList) || defined(Uses_TColorSelector) || defined(Uses_TCommandSet) || \
    defined(Uses_TDeskInit) || defined(Uses_TDeskTop) || defined(Uses_TDialog) || \
    defined(Uses_TDirCollection) || defined(Uses_TDirEntry) || defined(Uses_TDirListBox) || \
    defined(Uses_TDisplay) || defined(Uses_TDrawBuffer) || defined(Uses_TEvent) || \
    defined(Uses_TEventQueue) || defined(Uses_TFileCollection) || defined(Uses_TFileDialog) || \
    defined(Uses_TFileInfoPane) || defined(Uses_TFileInputLine) || defined(Uses_TFileList) || \
    defined(Uses_TFilterValidator) || defined(Uses_TFrame) || defined(Uses_TGroup) || \
    defined(Uses_THistInit) || defined(Uses_THistory) || defined(Uses_THistoryViewer) || \
    defined(Uses_THistoryWindow) || defined(Uses_THWMouse) || defined(Uses_TInputLine) || \
    defined(Uses_TKeys) || defined(Uses_TKeys_Extended) || defined(Uses_TLabel) || \
    defined(Uses_TListBox) || defined(Uses_TListViewer) || defined(Uses_TLookupValidator) || \
    defined(Uses_TMenu) || defined(Uses_TMenuBar) || defined(Uses_TMenuBox) || \
    defined(Uses_TMenuItem) || defined(Uses_TMenuPopup) || defined(Uses_TMenuView) || \
    defined(Uses_TMonoSelector) || defined(Uses_TMouse) || defined(Uses_TMultiCheckBoxes) || \
    defined(Uses_TNode) || defined(Uses_TNSCollection) || defined(Uses_TNSSortedCollection) || \
    defined(Uses_TObject) || defined(Uses_TOutline) || defined(Uses_TOutlineViewer) || \
    defined(Uses_TPalette) || defined(Uses_TParamText) || defined(Uses_TPoint) || \
    defined(Uses_TPReadObjects) || defined(Uses_TProgInit) || defined(Uses_TProgram) || \
    defined(Uses_TPWrittenObjects) || defined(Uses_TPXPictureValidator) || defined(Uses_TRadioButtons) || \
    defined(Uses_TRangeValidator) || defined(Uses_TRect) || defined(Uses_TResourceCollection) || \
    defined(Uses_TResourceFile) || defined(Uses_TScreen) || defined(Uses_TScrollBar) || \
    defined(Uses_TScroller) || defined(Uses_TSearchRec) || defined(Uses_TSItem) || \
    defined(Uses_TSortedCollection) || defined(Uses_TSortedListBox) || defined(Uses_TStaticText) || \
    defined(Uses_TStatusDef) || defined(Uses_TStatusItem) || defined(Uses_TStatusLine) || \
    defined(Uses_TStreamable) || defined(Uses_TStreamableClass) || defined(Uses_TStreamableTypes) || \
    defined(Uses_TStrIndexRec) || defined(Uses_TStringCollection) || defined(Uses_TStringList) || \
    defined(Uses_TStringLookupValidator) || defined(Uses_TStrListMaker) || defined(Uses_TSubMenu) || \
    defined(Uses_TSystemError) || defined(Uses_TTerminal) || defined(Uses_TTextDevice) || \
    defined(Uses_TValidator) || defined(Uses_TView) || defined(Uses_TVMemMgr) || \
    defined(Uses_TWindow) || defined(Uses_TWindowInit) || defined(Uses_MsgBox) || \
    defined(Uses_fpbase) || defined(Uses_fpstream) || defined(Uses_ifpstream) || \
    defined(Uses_iopstream) || defined(Uses_ipstream) || defined(Uses_ofpstream) || \
    defined(Uses_opstream) || defined(Uses_otstream) || defined(Uses_pstream)
#define LUMORA_USES_EDITORS 0
#else
#define LUMORA_USES_EDITORS 1
#endif
