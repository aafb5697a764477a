; The Windows installer: what the zip holds, installed for the current user
; alone (no administrator is asked for) into
; %LOCALAPPDATA%\Programs\Vededa Rado Riri or a folder the user picks, with a
; Start-menu shortcut and an uninstaller registered under the user's own
; Uninstall key ("Apps and features"). The uninstaller removes what the
; installer put there and nothing else, but keeps a wordlist.txt the user has
; changed since.
;
; make-installer.sh builds it with makensis, defining
;   SETTINGS  the settings.nsh the build configured (version, names)
;   WORK      the folder with the zip's folder unpacked as stage/, the file
;             lists made from it (install-files.nsh, uninstall-files.nsh),
;             licence.txt and vededa.ico (taken from vededa.exe)
;   OUTFILE   the installer to write
;   SIZE_KB   the size of the files installed, in KiB
;   COPYRIGHT the copyright line of the program's licence
Unicode true
; A 64-bit installer for a 64-bit program (and the only kind Debian's Wine
; 8 starts without a 32-bit Wine).
Target amd64-unicode

!include "${SETTINGS}"
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Vededa Rado Riri"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PACKAGE}"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} Setup"
UninstallCaption "${PRODUCT} ${VERSION} Uninstall"
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; Per user, as the Programs folder of the user's local application data is
; meant for: nothing there needs an administrator.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; Installing again goes where the last install went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ManifestDPIAware true
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

!define MUI_ICON "${WORK}/vededa.ico"
!define MUI_UNICON "${WORK}/vededa.ico"
; The licences ask for no agreement: the page shows them, Next goes on.
!define MUI_LICENSEPAGE_TEXT_TOP "The program's licence, then the word list's notice:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Vededa Rado Riri is free software under the MIT licence; nothing here needs to be accepted to install or use it."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${WORK}/licence.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The same version and publisher as the programs' own version information.
VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "OriginalFilename" "${SETUP_NAME}.exe"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${COPYRIGHT}"

; wordlist.txt is the one file a user is told to change (by putting another
; list in its place). The installer records its last-write time and size as
; installed; a wordlist.txt that no longer matches the record, or that was
; there with no record, is the user's: installing again leaves it, and the
; uninstaller keeps it.
Var WordListStamp

!macro WordListStampFunction UN
  ; WordListStamp: "TIME SIZE" of the folder's wordlist.txt, or "" if none.
  Function ${UN}StampWordList
    StrCpy $WordListStamp ""
    ClearErrors
    GetFileTime "$INSTDIR\wordlist.txt" $0 $1
    ${IfNot} ${Errors}
      FileOpen $2 "$INSTDIR\wordlist.txt" r
      ${IfNot} ${Errors}
        FileSeek $2 0 END $3
        FileClose $2
        StrCpy $WordListStamp "$0.$1 $3"
      ${EndIf}
    ${EndIf}
  FunctionEnd

  ; $0: 1 if the folder holds a wordlist.txt that this installer did not put
  ; there as it is now, else 0.
  Function ${UN}WordListIsTheUsers
    Call ${UN}StampWordList
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "WordListStamp"
    ReadRegStr $2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $0 0
    ${If} $WordListStamp != ""
      ${If} $WordListStamp != $1
      ${OrIf} $2 != $INSTDIR
        StrCpy $0 1
      ${EndIf}
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro WordListStampFunction ""
!insertmacro WordListStampFunction "un."

; install-files.nsh: each folder of the zip's ("" for its top, "\lists"
; and the like), then the files in it, each by its path in the zip's folder.
!macro InstallFolder FOLDER
  SetOutPath "$INSTDIR${FOLDER}"
!macroend
!macro InstallFile SOURCE
  !if "${SOURCE}" == "wordlist.txt"
    Call WordListIsTheUsers
    ${If} $0 = 1
      DetailPrint "Kept the wordlist.txt already there: it is not the one installed before."
      ; None of the installer's: the uninstaller keeps it too.
      StrCpy $WordListStamp ""
    ${Else}
      File "${WORK}/stage/${SOURCE}"
      Call StampWordList
    ${EndIf}
  !else
    File "${WORK}/stage/${SOURCE}"
  !endif
!macroend

; uninstall-files.nsh: each file, then each folder, deepest first. A folder
; that still holds something (a file of the user's) stays.
!macro RemoveFile PATH
  !if "${PATH}" == "\wordlist.txt"
    ${If} $KeepWordList = 1
      DetailPrint "Kept wordlist.txt: not the one installed (it was changed, or was there before)."
    ${Else}
      Delete "$INSTDIR${PATH}"
    ${EndIf}
  !else
    Delete "$INSTDIR${PATH}"
  !endif
!macroend
!macro RemoveFolder FOLDER
  RMDir "$INSTDIR${FOLDER}"
!macroend

Function .onInit
  SetShellVarContext current
FunctionEnd

; The folders an install makes: the topmost of them, recorded, so that the
; uninstaller takes away the folders above the program's own that the
; install made (%LOCALAPPDATA%\Programs, on a system where no program had
; made it yet) and no other, as far as they are empty.
Var MadeFolder

Section
  StrCpy $0 $INSTDIR
  StrCpy $MadeFolder ""
  ${DoUntil} ${FileExists} "$0\*.*"
    StrCpy $MadeFolder $0
    ${GetParent} $0 $0
    ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
  ${Loop}
  ; Installing again into the same folder makes none: the record of the
  ; install before stays.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $MadeFolder != ""
  ${OrIf} $0 != $INSTDIR
    WriteRegStr HKCU "${UNINSTALL_KEY}" "MadeFolder" $MadeFolder
  ${EndIf}

  !include "${WORK}/install-files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts the program in its own folder.
  SetOutPath "$INSTDIR"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\vededa.exe" "" "$INSTDIR\vededa.exe" 0

  ; "Apps and features": the size is that of the files and the uninstaller.
  FileOpen $0 "$INSTDIR\uninstall.exe" r
  FileSeek $0 0 END $1
  FileClose $0
  IntOp $1 $1 + 1023
  IntOp $1 $1 / 1024
  IntOp $1 $1 + ${SIZE_KB}
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vededa.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegStr HKCU "${UNINSTALL_KEY}" "WordListStamp" $WordListStamp
SectionEnd

Var KeepWordList
Var Registered

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Uninstall"
  Call un.WordListIsTheUsers
  StrCpy $KeepWordList $0
  ; The shortcut and the registry entry are this folder's only while the
  ; entry names it: an install made since into another folder keeps its own.
  ReadRegStr $Registered HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $Registered == $INSTDIR
    Delete "${SHORTCUT}"
  ${EndIf}
  !include "${WORK}/uninstall-files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ${If} $Registered == $INSTDIR
    ; The folders above it that the install made, up to the topmost.
    ReadRegStr $MadeFolder HKCU "${UNINSTALL_KEY}" "MadeFolder"
    StrLen $1 $MadeFolder
    StrCpy $2 $INSTDIR $1
    ${If} $1 > 0
    ${AndIf} $2 == $MadeFolder
      ${GetParent} $INSTDIR $0
      StrLen $2 $0
      ${DoWhile} $2 >= $1
        RMDir $0
        ${GetParent} $0 $0
        StrLen $2 $0
      ${Loop}
    ${EndIf}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
