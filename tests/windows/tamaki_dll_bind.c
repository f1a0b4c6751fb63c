/* A program of the kind that uses Tamaki.dll: it loads the library by name,
 * binds the three plain exports with GetProcAddress and calls them with
 * ANSI paths, as a 32-bit program declaring them would. The file name is
 * Japanese in the system's code page (cp932), with the trail byte 0x5C of
 * "表" and "ソ", which is no separator. Needs a Japanese system (code page
 * 932); exits nonzero on the first check that fails. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

typedef long(__stdcall* TamakiCall)(const char*, const char*, long*);

static int failures = 0;

static void Check(int ok, const char* what) {
  printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
  if (!ok) ++failures;
}

static int WriteAll(const char* path, const char* bytes, DWORD n) {
  HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  DWORD put = 0;
  if (h == INVALID_HANDLE_VALUE) return 0;
  WriteFile(h, bytes, n, &put, NULL);
  CloseHandle(h);
  return put == n;
}

static DWORD ReadAll(const char* path, char* buffer, DWORD size) {
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  DWORD got = 0;
  if (h == INVALID_HANDLE_VALUE) return (DWORD)-1;
  ReadFile(h, buffer, size, &got, NULL);
  CloseHandle(h);
  return got;
}

int main(void) {
  /* "表ソ.txt" in cp932: 95 5C 83 5C then ".txt". */
  const char name[] = "\x95\x5c\x83\x5c.txt";
  const char content[] = "score log line\r\n\x93\x8c\x95\x97\r\n";
  char dir[MAX_PATH], source[MAX_PATH], archive[MAX_PATH], out[MAX_PATH], unpacked[MAX_PATH];
  char path[MAX_PATH], back[256];
  HMODULE dll;
  TamakiCall unpack, pack, packSub;
  long error = -1, result;
  DWORD got;

  Check(GetACP() == 932, "the system code page is 932 (run with LANG=ja_JP.UTF-8)");
  dll = LoadLibraryA("Tamaki.dll");
  Check(dll != NULL, "LoadLibraryA(\"Tamaki.dll\")");
  if (dll == NULL) return 1;
  unpack = (TamakiCall)GetProcAddress(dll, "CompressToFileList");
  pack = (TamakiCall)GetProcAddress(dll, "FileListToCompress");
  packSub = (TamakiCall)GetProcAddress(dll, "FileListToCompressSub");
  Check(unpack && pack && packSub, "the three exports bound by their plain names");
  Check(GetProcAddress(dll, "FileListToCompress@12") == NULL &&
            GetProcAddress(dll, "_FileListToCompress@12") == NULL,
        "no decorated export names");
  if (!unpack || !pack || !packSub) return 1;

  GetTempPathA(MAX_PATH, dir);
  snprintf(path, sizeof path, "%stamaki-dll-%lu", dir, (unsigned long)GetCurrentProcessId());
  strcpy(dir, path);
  CreateDirectoryA(dir, NULL);
  snprintf(source, sizeof source, "%s\\%s", dir, name);
  snprintf(archive, sizeof archive, "%s\\a.dat", dir);
  snprintf(out, sizeof out, "%s\\out", dir);
  snprintf(unpacked, sizeof unpacked, "%s\\%s", out, name);
  Check(WriteAll(source, content, sizeof content - 1), "source file with a cp932 name written");

  result = pack(source, archive, &error);
  Check(result == 0 && error == 0, "FileListToCompress packs the file: 0, error slot 0");
  result = unpack(archive, out, &error);
  Check(result == 0 && error == 0, "CompressToFileList unpacks it: 0, error slot 0");
  got = ReadAll(unpacked, back, sizeof back);
  Check(got == sizeof content - 1 && memcmp(back, content, got) == 0,
        "the unpacked file has the same name and bytes");

  snprintf(path, sizeof path, "%s\\sub-archive.dat", dir);
  snprintf(back, sizeof back, "%s\\*", out);
  result = packSub(back, path, &error);
  Check(result == 0 && error == 0, "FileListToCompressSub packs a folder pattern");

  snprintf(path, sizeof path, "%s\\missing.txt", dir);
  snprintf(back, sizeof back, "%s\\b.dat", dir);
  error = -1;
  result = pack(path, back, &error);
  Check(result == 1 && error == 2, "a missing source: result 1, error slot 2");
  Check(GetFileAttributesA(back) == INVALID_FILE_ATTRIBUTES, "and no archive written");

  snprintf(path, sizeof path, "%s\\missing.dat", dir);
  snprintf(back, sizeof back, "%s\\out2", dir);
  result = unpack(path, back, &error);
  Check(result == 20, "a missing archive: result 20");

  FreeLibrary(dll);
  printf("%d failure(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
