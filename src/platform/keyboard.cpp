// Text keys: characters that the code page lacks, for the prompts that take them.
#include "platform/keyboard.h"

#include "platform/cp437.h"

namespace platform {

std::string TextKey(char32_t code) {
  std::string key{'\0', kTextKeyMark};
  AppendUtf8(key, code);
  return key;
}

char32_t TextKeyCode(std::string_view key) {
  if (key.size() < 3 || key[0] != '\0' || key[1] != kTextKeyMark) return 0;
  std::size_t at = 2;
  const char32_t code = NextUtf8(key, at);
  return at == key.size() ? code : 0;
}

}  // namespace platform
