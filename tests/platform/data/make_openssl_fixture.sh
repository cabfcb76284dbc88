#!/usr/bin/env bash
# Rebuilds openssl_fan.cfg from openssl_fan.txt with OpenSSL's own RC4, keyed
# with the MD5 digest of the built-in pass phrase: an encrypted file made
# without any of our code.
set -euo pipefail
cd "$(dirname "$0")"
key=$(printf '%s' '514072QwmzhtbvnaKp268xreqo' | openssl md5 -r | cut -d' ' -f1)
openssl enc -rc4 -K "$key" -nosalt -provider legacy -provider default \
  -in openssl_fan.txt -out openssl_fan.cfg
