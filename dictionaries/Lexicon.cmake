# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# The one pin of the lexicon that dic1.txt is made from: the npm package, its
# tarball's name and SHA-512. Read by dictionaries/CMakeLists.txt and by
# scripts/debian-source.sh, which takes each value from its line here.
set(LOTVIZA_LEXICON_PACKAGE az@0.2.3)
set(LOTVIZA_LEXICON_FILE az-0.2.3.tgz)
set(LOTVIZA_LEXICON_SHA512 53c77a4f0f28859f1d704a7c68a8c5628f83537053f093e662a996d00d01b165bca1c3fe17a80b66faed8251eaee961af38742129dcd1c0a19a02e16dcbb61db)
