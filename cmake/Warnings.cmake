# Warnings and sanitizers for our own targets: call qrn_target_defaults(tgt).
function(qrn_target_defaults tgt)
  target_compile_options(${tgt} PRIVATE -Wall -Wextra)
  if(QRN_WERROR)
    target_compile_options(${tgt} PRIVATE -Werror)
  endif()
endfunction()

if(QRN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
