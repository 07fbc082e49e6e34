#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The bill of materials (tools/sbom) and the build record (tools/buildinfo) of a release, made
from a small build of their own: a link map, notices, the table of what went into the program
that cmake/contenuto.cmake reads from them, an artifact, the source of its C library and a
build folder, with stand-ins for dpkg-query, dpkg and a compiler that answer from a table, so
that what each tool must write is known exactly.

Usage: distinta.py genera|controlla
  genera     what tools/sbom and tools/buildinfo write
  controlla  what tools/sbom --check accepts and refuses; it needs Debian's python3-jsonschema
             for the interpreter tools/sbom runs on: without it the test is skipped (status 77),
             and fails in CI
"""
import copy
import hashlib
import io
import json
import os
import subprocess
import sys
import tarfile
import tempfile
import unittest
import zipfile

QUI = os.path.dirname(os.path.abspath(__file__))
RADICE = os.path.dirname(QUI)
SBOM = os.path.join(RADICE, "tools", "sbom")
CONTENUTO = os.path.join(RADICE, "cmake", "contenuto.cmake")
BUILDINFO = os.path.join(RADICE, "tools", "buildinfo")
SALTATO = 77
EPOCA = 1797464220  # 2026-12-16 23:37:00 UTC
FORNITORE = "Ada Bianchi <ada@example.org>"

# dpkg-query as the tools call it: -S with paths, -W -f=FORMAT with packages or none (all).
FINTO_DPKG_QUERY = r'''
import json, os, re, sys
db = json.load(open(os.environ["DISTINTA_DPKG"]))
a = sys.argv[1:]
esito = 0
if a[0] == "-S":
    for p in a[1:]:
        if p in db["file"]:
            print("%s: %s" % (db["file"][p], p))
        else:
            print("dpkg-query: no path found matching pattern " + p, file=sys.stderr)
            esito = 1
elif a[0] == "-W" and a[1].startswith("-f="):
    for n in a[2:] or sorted(db["pacchetti"]):
        if n not in db["pacchetti"]:
            print("dpkg-query: no packages found matching " + n, file=sys.stderr)
            esito = 1
            continue
        campi = db["pacchetti"][n]
        sys.stdout.write(re.sub(r"\$\{([^}]+)\}", lambda m: campi.get(m[1], ""), a[1][3:]))
else:
    sys.exit("dpkg-query stand-in: not a call it knows: " + " ".join(a))
sys.exit(esito)
'''
FINTO_DPKG = r'''
import sys
if sys.argv[1:] != ["--print-architecture"]:
    sys.exit("dpkg stand-in: not a call it knows: " + " ".join(sys.argv[1:]))
print("amd64")
'''
# A compiler that names the programs it runs, as GCC's -print-prog-name does.
FINTO_COMPILATORE = r'''
import os, sys
programma = sys.argv[1].split("=", 1)[1]
print(os.path.join(os.environ["DISTINTA_LIB"], "gcc", programma) if programma != "as" else "as")
'''

AVVISI = """Third-party notices of a made-up program

==============================================================================
The GNU C Library (glibc)
Archives: libc.a libm-*.a
SPDX: LGPL-2.1-or-later AND BSD-3-Clause
==============================================================================

A section with archives names libstdc++.a(floating_to_chars.o) in its text: that member
is no component of its own.

==============================================================================
GCC's runtime libraries: libstdc++ and libgcc
Archives: libstdc++.a libgcc.a
SPDX: GPL-3.0-or-later WITH GCC-exception-3.1
==============================================================================

Its members built from someone else's code have sections of their own.

==============================================================================
fast_float
SPDX: MIT
Version: 1.0
Purl: pkg:github/fastfloat/fast_float@v1.0
==============================================================================

libstdc++'s std::from_chars (libstdc++.a(floating_from_chars.o)) is built from fast_float:
Copyright (c) 2021 The fast_float authors.

==============================================================================
Ryu
SPDX: Apache-2.0 OR BSL-1.0
==============================================================================

libstdc++.a(floating_to_chars.o), which the program does not link, is built from Ryu.
"""


def pacchetto(nome, arch, versione, sorgente, versione_sorgente, **altri):
    campi = {"binary:Package": nome + ":" + arch, "Package": nome, "Architecture": arch,
             "Version": versione, "source:Package": sorgente, "source:Version": versione_sorgente,
             "db:Status-Abbrev": "ii "}
    campi.update({k.replace("_", "-"): v for k, v in altri.items()})
    return campi


def esegui(comando, **opzioni):
    return subprocess.run(comando, capture_output=True, text=True, **opzioni)


class Banco(unittest.TestCase):
    """A made-up build in a folder of its own, and the stand-ins on the PATH."""

    def setUp(self):
        self._cartella = tempfile.TemporaryDirectory()
        self.t = os.path.realpath(self._cartella.name)
        self.addCleanup(self._cartella.cleanup)
        t = self.t
        for sotto in ("bin", "lib", "gcc", "locale", "include", "src", "build/CMakeFiles/3.25.1",
                      "build/CMakeFiles/scaglioni.dir/src", "dist"):
            os.makedirs(os.path.join(t, sotto))
        for nome, testo in (("dpkg-query", FINTO_DPKG_QUERY), ("dpkg", FINTO_DPKG),
                            ("g++-finto", FINTO_COMPILATORE), ("as", ""), ("tar", "")):
            # Without site-packages, each call starts in a fraction of the time.
            self.scrivi("bin/" + nome, "#!%s -IS\n%s" % (sys.executable, testo), 0o755)
        for nome in ("lib/libc.a", "lib/libm-2.0.a", "lib/crt1.o", "gcc/libstdc++.a",
                     "gcc/libgcc.a", "gcc/crtbeginT.o", "gcc/cc1plus", "gcc/collect2", "gcc/ld",
                     "locale/libc.a", "include/stdio.h", "include/vector", "src/main.cpp"):
            self.scrivi(nome, "")
        os.symlink("g++-finto", os.path.join(t, "bin", "g++"))
        self.env = dict(os.environ, PATH=os.path.join(t, "bin") + os.pathsep + os.environ["PATH"],
                        DISTINTA_DPKG=os.path.join(t, "dpkg.json"), DISTINTA_LIB=t)
        self.db = {
            "file": {
                t + "/lib/libc.a": "libc6-dev:amd64", t + "/lib/libm-2.0.a": "libc6-dev:amd64",
                t + "/lib/crt1.o": "libc6-dev:amd64",
                t + "/gcc/libstdc++.a": "libstdc++-12-dev:amd64",
                t + "/gcc/libgcc.a": "libgcc-12-dev:amd64", t + "/gcc/crtbeginT.o": "libgcc-12-dev:amd64",
            },
            "pacchetti": {
                "libc6-dev:amd64": pacchetto("libc6-dev", "amd64", "2.0-1+deb1u2", "glibc", "2.0-1+deb1u2"),
                "libstdc++-12-dev:amd64": pacchetto("libstdc++-12-dev", "amd64", "1:12.2-3+b1", "gcc-12",
                                                    "1:12.2-3"),
                "libgcc-12-dev:amd64": pacchetto("libgcc-12-dev", "amd64", "1:12.2-3+b1", "gcc-12", "1:12.2-3"),
            },
        }
        self.scrivi_db()
        self.scrivi("THIRD-PARTY-NOTICES.txt", AVVISI)
        self.mappa = self.scrivi("build/scaglioni.map", self.mappa_con("lib/libc.a"))
        self.tabella = os.path.join(t, "build", "contenuto.tsv")
        self.programma = b"\x7fELF the program"
        self.artefatto = os.path.join(t, "dist", "scaglioni-9.8.7-linux-x86_64.tar.gz")
        with tarfile.open(self.artefatto, "w:gz") as archivio:
            for nome, dati, modo in (("bin/scaglioni", self.programma, 0o755),
                                     ("share/lintian/overrides/scaglioni", b"override", 0o644),
                                     ("share/doc/scaglioni/LICENSE", b"MIT", 0o644)):
                voce = tarfile.TarInfo("scaglioni-9.8.7-linux-x86_64/" + nome)
                voce.size, voce.mode = len(dati), modo
                archivio.addfile(voce, io.BytesIO(dati))
        self.sorgenti = self.sorgenti_glibc("2.0-1+deb1u2")

    def scrivi(self, nome, testo, modo=0o644):
        percorso = os.path.join(self.t, nome)
        with open(percorso, "wb" if isinstance(testo, bytes) else "w") as f:
            f.write(testo)
        os.chmod(percorso, modo)
        return percorso

    def scrivi_db(self):
        with open(os.path.join(self.t, "dpkg.json"), "w") as f:
            json.dump(self.db, f)

    def libc_reimpacchettata(self):
        """glibc's files installed by a package of another source, as Debian's cross toolchains have them."""
        self.db["pacchetti"]["libc6-dev-arm64-cross"] = pacchetto(
            "libc6-dev-arm64-cross", "all", "2.0-8cross1", "cross-toolchain-base", "66",
            Built_Using="glibc (= 2.0-8), linux (= 6.1-1)")
        self.db["pacchetti"]["libc6-dev-arm64-cross"]["binary:Package"] = "libc6-dev-arm64-cross"
        for f, p in self.db["file"].items():
            if p == "libc6-dev:amd64":
                self.db["file"][f] = "libc6-dev-arm64-cross"
        self.scrivi_db()

    def mappa_con(self, libc):
        t = self.t
        return f"""Archive member included to satisfy reference by file (symbol)

{t}/{libc}(printf.o)
                              CMakeFiles/scaglioni.dir/src/main.cpp.o (printf)
{t}/gcc/../{libc}(vfprintf.o)  {t}/{libc}(printf.o) (vfprintf)
{t}/lib/libm-2.0.a(s_floor.o)
                              libscaglioni_core.a(formato.cpp.o) (floor)
{t}/gcc/libstdc++.a(floating_from_chars.o)
                              libscaglioni_core.a(lettura.cpp.o) (_ZSt10from_chars)
{t}/gcc/libgcc.a(_divdi3.o)   {t}/{libc}(vfprintf.o) (__divdi3)
libscaglioni_core.a(lettura.cpp.o)
                              CMakeFiles/scaglioni.dir/src/main.cpp.o (leggi_importo)

Memory map

LOAD {t}/lib/crt1.o
LOAD {t}/gcc/crtbeginT.o
LOAD CMakeFiles/scaglioni.dir/src/main.cpp.o
LOAD libscaglioni_core.a
LOAD {t}/{libc}
LOAD {t}/lib/libunused.a
"""

    def sorgenti_glibc(self, versione):
        originale = self.scrivi("dist/glibc_2.0.orig.tar.xz", b"glibc's own source")
        debian = self.scrivi("dist/glibc_%s.debian.tar.xz" % versione, b"Debian's changes")
        righe = "".join(" %s %d %s\n" % (hashlib.sha256(open(f, "rb").read()).hexdigest(),
                                         os.path.getsize(f), os.path.basename(f))
                        for f in (originale, debian))
        dsc = self.scrivi("dist/glibc_%s.dsc" % versione,
                          "Format: 3.0 (quilt)\nSource: glibc\nVersion: %s\nChecksums-Sha256:\n%s"
                          % (versione, righe))
        return [dsc, originale, debian]

    def leggi(self):
        """The table of what went into the program, read afresh from the map and dpkg."""
        if os.path.exists(self.tabella + ".pacchetti.cmake"):
            os.remove(self.tabella + ".pacchetti.cmake")
        return esegui(["cmake", "-DMAPPA=" + self.mappa,
                       "-DAVVISI=" + os.path.join(self.t, "THIRD-PARTY-NOTICES.txt"),
                       "-DTABELLA=" + self.tabella, "-DDISTRO=debian-1", "-P", CONTENUTO], env=self.env)

    def genera(self, *altri, uscita="bom.cdx.json", artefatto=None, attesa=0):
        uscita = os.path.join(self.t, uscita)
        letta = self.leggi()
        if letta.returncode != 0:
            self.assertEqual(attesa, 1, letta.stderr)
            return letta.stderr
        r = esegui([SBOM, "--artifact", artefatto or self.artefatto, "--table", self.tabella,
                    "--version", "9.8.7", "--supplier", FORNITORE,
                    "--output", uscita] + list(altri), env=dict(self.env, SOURCE_DATE_EPOCH=str(EPOCA)))
        self.assertEqual(r.returncode, attesa, r.stderr)
        if attesa:
            return r.stderr
        with open(uscita, "rb") as f:
            return f.read()

    def componente(self, bom, *nomi):
        """The component reached by its name, then by the names of the ones it holds."""
        componenti = bom["components"]
        for nome in nomi:
            trovati = [c for c in componenti if c["name"] == nome]
            self.assertEqual(len(trovati), 1, "%s among %s" % (nome, [c["name"] for c in componenti]))
            componenti = trovati[0].get("components", [])
        return trovati[0]

    def luoghi(self, componente):
        return [o["location"] for o in componente["evidence"]["occurrences"]]


class Genera(Banco):
    def test_il_programma_e_cio_che_contiene(self):
        bom = json.loads(self.genera("--source", *self.sorgenti))
        t = self.t
        self.assertEqual((bom["bomFormat"], bom["specVersion"], bom["version"]), ("CycloneDX", "1.6", 1))
        meta = bom["metadata"]
        self.assertEqual(meta["timestamp"], "2026-12-16T23:37:00Z")
        self.assertEqual(meta["supplier"], {"name": "Ada Bianchi", "contact": [{"email": "ada@example.org"}]})
        self.assertEqual(meta["tools"]["components"][0]["name"], "tools/sbom")
        artefatto = meta["component"]
        dati = open(self.artefatto, "rb").read()
        self.assertEqual((artefatto["type"], artefatto["name"], artefatto["version"], artefatto["mime-type"]),
                         ("file", "scaglioni-9.8.7-linux-x86_64.tar.gz", "9.8.7", "application/gzip"))
        self.assertEqual(artefatto["hashes"], [
            {"alg": "SHA-256", "content": hashlib.sha256(dati).hexdigest()},
            {"alg": "SHA-512", "content": hashlib.sha512(dati).hexdigest()}])

        programma = self.componente(bom, "scaglioni")
        sistema = self.componente(bom, "debian")
        self.assertEqual(len(bom["components"]), 2)
        self.assertEqual((sistema["type"], sistema["version"], sistema["bom-ref"]),
                         ("operating-system", "1", "debian-1"))
        self.assertEqual(programma["externalReferences"],
                         [{"type": "security-contact", "url": "mailto:ada@example.org"}])
        self.assertEqual(bom["compositions"],
                         [{"aggregate": "complete", "assemblies": ["scaglioni"], "dependencies": ["scaglioni"]}])
        self.assertEqual((programma["type"], programma["version"], programma["purl"], programma["licenses"]),
                         ("application", "9.8.7", "pkg:generic/scaglioni@9.8.7",
                          [{"license": {"id": "MIT"}}]))
        # The executable, not the override file of the same name.
        self.assertEqual(programma["hashes"][0]["content"], hashlib.sha256(self.programma).hexdigest())
        self.assertEqual([c["name"] for c in programma["components"]], ["GCC's runtime libraries", "glibc"])

        glibc = self.componente(bom, "scaglioni", "glibc")
        self.assertEqual((glibc["version"], glibc["purl"], glibc["supplier"]["name"], glibc["licenses"]),
                         ("2.0-1+deb1u2", "pkg:deb/debian/glibc@2.0-1%2Bdeb1u2?arch=source&distro=debian-1", "Debian",
                          [{"expression": "LGPL-2.1-or-later AND BSD-3-Clause"}]))
        self.assertEqual([(r["type"], r["url"], r["hashes"]) for r in glibc["externalReferences"]],
                         [("source-distribution", os.path.basename(f),
                           [{"alg": "SHA-256", "content": hashlib.sha256(open(f, "rb").read()).hexdigest()}])
                          for f in self.sorgenti])
        libc6 = self.componente(bom, "scaglioni", "glibc", "libc6-dev")
        self.assertEqual((libc6["version"], libc6["purl"]),
                         ("2.0-1+deb1u2", "pkg:deb/debian/libc6-dev@2.0-1%2Bdeb1u2?arch=amd64&distro=debian-1"))
        # The member named through gcc/../ is the same archive; the object loaded whole goes
        # with the section of its package's archives; an archive that gave nothing is not in.
        self.assertEqual(self.luoghi(libc6), [t + "/lib/crt1.o", t + "/lib/libc.a", t + "/lib/libm-2.0.a"])

        gcc = self.componente(bom, "scaglioni", "GCC's runtime libraries")
        self.assertEqual((gcc["version"], gcc["purl"]),
                         ("1:12.2-3", "pkg:deb/debian/gcc-12@1%3A12.2-3?arch=source&distro=debian-1"))
        self.assertNotIn("externalReferences", gcc)
        self.assertEqual([c["name"] for c in gcc["components"]], ["libgcc-12-dev", "libstdc++-12-dev"])
        libgcc = self.componente(bom, "scaglioni", "GCC's runtime libraries", "libgcc-12-dev")
        self.assertEqual(self.luoghi(libgcc), [t + "/gcc/crtbeginT.o", t + "/gcc/libgcc.a"])
        libstdcxx = self.componente(bom, "scaglioni", "GCC's runtime libraries", "libstdc++-12-dev")
        self.assertEqual(libstdcxx["purl"],
                         "pkg:deb/debian/libstdc%2B%2B-12-dev@1%3A12.2-3%2Bb1?arch=amd64&distro=debian-1")
        fast_float = self.componente(bom, "scaglioni", "GCC's runtime libraries", "libstdc++-12-dev",
                                     "fast_float")
        self.assertEqual(fast_float["licenses"], [{"license": {"id": "MIT"}}])
        # Its own version and URL, as the notices give them, and the source it came in.
        self.assertEqual((fast_float["version"], fast_float["purl"]),
                         ("1.0", "pkg:github/fastfloat/fast_float@v1.0"))
        self.assertEqual([a["purl"] for a in fast_float["pedigree"]["ancestors"]],
                         ["pkg:deb/debian/gcc-12@1%3A12.2-3?arch=source&distro=debian-1"])
        self.assertEqual(self.luoghi(fast_float), [t + "/gcc/libstdc++.a(floating_from_chars.o)"])
        self.assertNotIn("components", libgcc)
        self.assertNotIn("Ryu", json.dumps(bom))

        grafo = {d["ref"]: d["dependsOn"] for d in bom["dependencies"]}
        self.assertEqual(grafo[artefatto["bom-ref"]], ["scaglioni"])
        self.assertEqual(grafo["scaglioni"], [gcc["bom-ref"], glibc["bom-ref"]])
        self.assertEqual(grafo[gcc["bom-ref"]], [libgcc["bom-ref"], libstdcxx["bom-ref"]])
        self.assertEqual(grafo[libstdcxx["bom-ref"]], [fast_float["bom-ref"]])
        self.assertEqual(grafo[fast_float["bom-ref"]], [])
        self.assertNotIn("properties", meta)

    def test_stessi_ingressi_stessi_byte(self):
        primo = self.genera("--source", *self.sorgenti)
        self.assertEqual(self.genera("--source", *self.sorgenti, uscita="di-nuovo.json"), primo)
        self.assertTrue(primo.endswith(b"}\n"))
        seriale = json.loads(primo)["serialNumber"]
        self.assertRegex(seriale,
                         r"^urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
        # The serial number is the content's: another content has another.
        altro = json.loads(self.genera("--source", *self.sorgenti, "--stale", "newer glibc in the archive"))
        self.assertNotEqual(altro["serialNumber"], seriale)
        self.assertEqual(altro["metadata"]["properties"],
                         [{"name": "scaglioni:stale", "value": "newer glibc in the archive"}])

    def test_una_libreria_di_nessun_pacchetto(self):
        with open(self.mappa, "w") as f:
            f.write(self.mappa_con("locale/libc.a"))
        bom = json.loads(self.genera())
        # libm and crt1.o still come from Debian's glibc: two components of one section.
        componenti = bom["components"][0]["components"]
        self.assertEqual(sorted(c["name"] for c in componenti), ["GCC's runtime libraries", "glibc", "glibc"])
        debian, locale = [c for c in componenti if c["name"] == "glibc"]
        if "purl" not in debian:
            debian, locale = locale, debian
        self.assertEqual(debian["version"], "2.0-1+deb1u2")
        self.assertEqual(self.luoghi(debian["components"][0]),
                         [self.t + "/lib/crt1.o", self.t + "/lib/libm-2.0.a"])
        self.assertFalse({"version", "purl", "components"} & set(locale))
        self.assertEqual(locale["supplier"],
                         {"name": "Ada Bianchi", "contact": [{"email": "ada@example.org"}]})
        self.assertEqual(locale["licenses"], [{"expression": "LGPL-2.1-or-later AND BSD-3-Clause"}])
        self.assertEqual(self.luoghi(locale), [self.t + "/locale/libc.a"])

    def test_un_pacchetto_che_ne_reimpacchetta_un_altro(self):
        self.libc_reimpacchettata()
        bom = json.loads(self.genera())
        binario = self.componente(bom, "scaglioni", "glibc", "libc6-dev-arm64-cross")
        self.assertEqual(binario["purl"],
                         "pkg:deb/debian/libc6-dev-arm64-cross@2.0-8cross1?arch=all&distro=debian-1")
        self.assertEqual([a["purl"] for a in binario["pedigree"]["ancestors"]],
                         ["pkg:deb/debian/glibc@2.0-8?arch=source&distro=debian-1",
                          "pkg:deb/debian/linux@6.1-1?arch=source&distro=debian-1"])

    def test_un_pacchetto_di_opere_sotto_piu_licenze(self):
        # A package whose files two sections cover, as mingw-w64's runtime and winpthreads: one
        # component carrying both licences, its URL named once.
        self.scrivi("THIRD-PARTY-NOTICES.txt", AVVISI.replace(
            "Archives: libc.a libm-*.a\nSPDX: LGPL-2.1-or-later AND BSD-3-Clause",
            "Archives: libc.a\nSPDX: LGPL-2.1-or-later AND BSD-3-Clause") +
            "\n==============================================================================\n"
            "The maths (libm)\nArchives: libm-*.a\nSPDX: MIT\n"
            "==============================================================================\n\nIts text.\n")
        bom = json.loads(self.genera())
        glibc = self.componente(bom, "scaglioni", "glibc and libm")
        self.assertEqual(glibc["licenses"], [{"expression": "(LGPL-2.1-or-later AND BSD-3-Clause) AND MIT"}])
        purl = [c.get("purl") for c in bom["components"][0]["components"]]
        self.assertEqual(purl.count(glibc["purl"]), 1)

    def test_lo_zip(self):
        zip_ = os.path.join(self.t, "dist", "scaglioni-9.8.7-windows-x86_64.zip")
        with zipfile.ZipFile(zip_, "w") as z:
            z.writestr("scaglioni-9.8.7-windows-x86_64/scaglioni.exe", b"MZ the program")
            z.writestr("scaglioni-9.8.7-windows-x86_64/LICENSE", b"MIT")
        bom = json.loads(self.genera(artefatto=zip_))
        self.assertEqual(bom["metadata"]["component"]["mime-type"], "application/zip")
        self.assertEqual(bom["components"][0]["hashes"][0]["content"],
                         hashlib.sha256(b"MZ the program").hexdigest())

    def test_cio_che_non_puo_scrivere(self):
        self.assertIn("the source glibc 2.0-2 was given, but the program holds nothing built from it",
                      self.genera("--source", *self.sorgenti_glibc("2.0-2"), attesa=1))
        self.assertIn("glibc_2.0.orig.tar.xz, which glibc_2.0-1+deb1u2.dsc names, is not among the "
                      "sources given",
                      self.genera("--source", self.sorgenti[0], self.sorgenti[2], attesa=1))
        self.scrivi("dist/glibc_2.0.orig.tar.xz", b"another source")
        self.assertIn("glibc_2.0.orig.tar.xz is not the file glibc_2.0-1+deb1u2.dsc names",
                      self.genera("--source", *self.sorgenti, attesa=1))
        self.scrivi("THIRD-PARTY-NOTICES.txt", AVVISI.replace("SPDX: MIT\n", ""))
        self.assertIn('the section "fast_float" of the notices has no "SPDX:" line', self.genera(attesa=1))
        self.scrivi("THIRD-PARTY-NOTICES.txt",
                    AVVISI.replace("Archives: libstdc++.a libgcc.a", "Archives: libstdc++.a"))
        self.assertRegex(" ".join(self.genera(attesa=1).split()),
                         r"the program holds libgcc\.a, which no section of \S+ covers")

    def test_il_registro_della_build(self):
        t = self.t
        self.scrivi("build/CMakeCache.txt", "CMAKE_HOME_DIRECTORY:INTERNAL=%s/src\n" % t)
        self.scrivi("build/CMakeFiles/3.25.1/CMakeCXXCompiler.cmake",
                    'set(CMAKE_CXX_COMPILER "g++")\nset(CMAKE_CXX_COMPILER_ARG1 "")\n')
        self.scrivi("build/CMakeFiles/scaglioni.dir/src/main.cpp.o.d",
                    "CMakeFiles/scaglioni.dir/src/main.cpp.o: \\\n %s/src/main.cpp %s/include/stdio.h \\\n"
                    " %s/include/vector\n" % (t, t, t))
        self.scrivi("altrove.h", "")
        self.assertEqual(self.leggi().returncode, 0)
        self.db["file"].update({
            t + "/bin/g++": "g++", t + "/bin/g++-finto": "g++-12", t + "/gcc/cc1plus": "g++-12",
            t + "/gcc/collect2": "gcc-12", t + "/gcc/ld": "binutils", t + "/bin/as": "binutils",
            t + "/include/stdio.h": "libc6-dev:amd64, libc6-dev:arm64",
            t + "/include/vector": "libstdc++-12-dev:amd64", t + "/bin/tar": "tar"})
        p = self.db["pacchetti"]
        p["libc6-dev:arm64"] = pacchetto("libc6-dev", "arm64", "2.0-1+deb1u2", "glibc", "2.0-1+deb1u2",
                                         Depends="libc6 (= 2.0-1+deb1u2), libc-dev-bin (= 2.0-1+deb1u2)")
        p["libc6-dev:amd64"]["Depends"] = "libc6 (= 2.0-1+deb1u2), libc-dev-bin (= 2.0-1+deb1u2)"
        for nome, arch, versione, altri in (
                # Each architecture's libc6 needs its own libgcc-s1, not the other one's.
                ("libc6", "amd64", "2.0-1+deb1u2", {}),
                ("libc6", "arm64", "2.0-1+deb1u2", {"Depends": "libgcc-s1"}),
                ("libgcc-s1", "amd64", "12.2-3", {}), ("libgcc-s1", "arm64", "12.2-3", {}),
                ("libc-dev-bin", "amd64", "2.0-1+deb1u2", {}),
                ("g++", "amd64", "4:12.2-1", {"Depends": "g++-12 (>= 12.2)"}),
                ("g++-12", "amd64", "12.2-3", {"Depends": "gcc-12 (= 12.2-3), libisl23 | libisl22, awk"}),
                ("gcc-12", "amd64", "12.2-3", {"Pre-Depends": "libc6 (>= 2.0)"}),
                ("libisl23", "amd64", "0.25-1", {}), ("libisl22", "amd64", "0.22-1", {}),
                ("mawk", "amd64", "1.3.4-1", {"Provides": "awk"}),
                ("binutils", "amd64", "2.40-2", {}), ("tar", "amd64", "1.34-1", {}),
                ("cmake", "amd64", "3.25.1-1", {"db:Status-Abbrev": "rc "})):
            campi = pacchetto(nome, arch, versione, nome, versione, **altri)
            # dpkg names a package by its architecture too where that may be installed twice.
            if nome not in ("libc6", "libgcc-s1"):
                campi["binary:Package"] = nome
            p[campi["binary:Package"]] = campi
        self.scrivi_db()
        file = [self.scrivi("dist/scaglioni_9.8.7.tar.gz", b"source tarball"), self.artefatto]

        ambiente = {k: v for k, v in self.env.items() if k not in (
            "CC", "CFLAGS", "CMAKE_GENERATOR", "CMAKE_TOOLCHAIN_FILE", "CPPFLAGS", "CXX", "CXXFLAGS",
            "LANG", "LC_ALL", "LDFLAGS", "SOURCE_DATE_EPOCH", "TZ")}

        def registro(maschera, *altri, lingua=None):
            r = subprocess.run([BUILDINFO, "--version", "9.8.7", "--commit", "0123abcd" * 5,
                                "--command", "tools/release --maintainer 'Ada <ada@example.org>'",
                                "--build", os.path.join(t, "build"), "--uses", "tar", *altri,
                                "--files", *file, "--output", t],
                               env=dict(ambiente, TZ="UTC", LC_ALL="C.UTF-8", SOURCE_DATE_EPOCH=str(EPOCA),
                                        CXXFLAGS='-O2 "quoted"', **(lingua or {})),
                               capture_output=True, text=True, preexec_fn=lambda: os.umask(maschera))
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(r.stdout, os.path.join(t, "scaglioni-9.8.7.buildinfo") + "\n")
            with open(os.path.join(t, "scaglioni-9.8.7.buildinfo"), "rb") as f:
                return f.read().decode(), r.stderr

        testo, errori = registro(0o022)
        dati = {os.path.basename(f): open(f, "rb").read() for f in file}
        somme = [(hashlib.md5(dati[f]).hexdigest(), hashlib.sha1(dati[f]).hexdigest(),
                  hashlib.sha256(dati[f]).hexdigest(), len(dati[f]), f) for f in sorted(dati)]
        atteso = "\n".join([
            "Format: 1.0", "Source: scaglioni", "Version: 9.8.7", "Checksums-Md5:",
            *[" %s %d %s" % (m, n, f) for m, _, _, n, f in somme], "Checksums-Sha1:",
            *[" %s %d %s" % (s, n, f) for _, s, _, n, f in somme], "Checksums-Sha256:",
            *[" %s %d %s" % (s, n, f) for _, _, s, n, f in somme],
            "Build-Architecture: amd64", "Build-Date: Wed, 16 Dec 2026 23:37:00 +0000",
            "Installed-Build-Depends:",
            " binutils (= 2.40-2),", " g++ (= 4:12.2-1),", " g++-12 (= 12.2-3),", " gcc-12 (= 12.2-3),",
            " libc-dev-bin (= 2.0-1+deb1u2),", " libc6 (= 2.0-1+deb1u2),", " libc6-dev (= 2.0-1+deb1u2),",
            " libc6-dev:arm64 (= 2.0-1+deb1u2),", " libc6:arm64 (= 2.0-1+deb1u2),",
            " libgcc-12-dev (= 1:12.2-3+b1),", " libgcc-s1:arm64 (= 12.2-3),", " libisl23 (= 0.25-1),",
            " libstdc++-12-dev (= 1:12.2-3+b1),",
            " mawk (= 1.3.4-1),", " tar (= 1.34-1)",
            "Environment:", ' CXXFLAGS="-O2 \\"quoted\\""', ' LC_ALL="C.UTF-8"',
             ' SOURCE_DATE_EPOCH="%d"' % EPOCA, ' TZ="UTC"', ' umask="0022"',
            "Scaglioni-Commit: " + "0123abcd" * 5,
            "Scaglioni-Command: tools/release --maintainer 'Ada <ada@example.org>'", ""])
        self.assertEqual(testo, atteso)
        self.assertEqual(errori, "")
        self.assertEqual(registro(0o022)[0], testo)
        self.assertIn(' umask="0077"', registro(0o077)[0])
        # The caller's language is no part of the record: LC_ALL overrides it.
        self.assertEqual(registro(0o022, lingua={"LANG": "fr_FR.UTF-8", "LANGUAGE": "fr"})[0], testo)
        _, errori = registro(0o022, os.path.join(t, "altrove.h"))
        self.assertEqual(errori, "tools/buildinfo: no Debian package holds %s/altrove.h; the record does not "
                                 "name it\n" % t)


class Controlla(Banco):
    def controlla(self, bom, *altri):
        percorso = os.path.join(self.t, "controllata.cdx.json")
        with open(percorso, "w") as f:
            json.dump(bom, f)
        r = esegui([SBOM, "--check", percorso, "--map", self.mappa, "--table", self.tabella] + list(altri),
                   env=self.env)
        return r.returncode, r.stderr

    def test_valida(self):
        bom = json.loads(self.genera("--source", *self.sorgenti, "--stale", "newer glibc in the archive"))
        self.assertEqual(self.controlla(bom), (0, ""))

    def test_una_componente_tolta(self):
        bom = json.loads(self.genera())
        senza = copy.deepcopy(bom)
        del senza["components"][0]["components"][0]
        esito, errori = self.controlla(senza)
        self.assertEqual(esito, 1)
        self.assertIn("the program holds %s/gcc/crtbeginT.o, %s/gcc/libgcc.a, %s/gcc/libstdc++.a, "
                      "%s/gcc/libstdc++.a(floating_from_chars.o), which no component names"
                      % (self.t, self.t, self.t, self.t), errori)
        # A member with a notice of its own, which the table says is a component of its own.
        senza = copy.deepcopy(bom)
        del senza["components"][0]["components"][0]["components"][1]["components"]
        esito, errori = self.controlla(senza)
        self.assertEqual(esito, 1)
        self.assertIn("libstdc++.a(floating_from_chars.o), which no component names", errori)

    def test_un_altra_glibc(self):
        bom = json.loads(self.genera())
        glibc = bom["components"][0]["components"][1]
        glibc["version"] = "2.0-1+deb1u1"
        esito, errori = self.controlla(bom)
        self.assertEqual(esito, 1)
        self.assertEqual(errori.count("\n"), 1)
        self.assertIn("it names glibc 2.0-1+deb1u1 and 2.0-1+deb1u2, but %s/lib/libc.a came from "
                      "libc6-dev:amd64, glibc 2.0-1+deb1u2"
                      % self.t, errori)
        glibc["purl"] = "pkg:deb/debian/glibc@2.0-1%2Bdeb1u1?arch=source"
        self.assertIn("it names glibc 2.0-1+deb1u1, but", self.controlla(bom)[1])
        # The machine's glibc moved on after the BOM was made, and the program was linked again.
        bom = json.loads(self.genera())
        self.db["pacchetti"]["libc6-dev:amd64"]["source:Version"] = "2.0-1+deb1u3"
        self.scrivi_db()
        self.assertEqual(self.leggi().returncode, 0)
        self.assertIn("glibc 2.0-1+deb1u3", self.controlla(bom)[1])

    def test_una_glibc_reimpacchettata(self):
        self.libc_reimpacchettata()
        bom = json.loads(self.genera())
        self.assertEqual(self.controlla(bom), (0, ""))
        binario = self.componente(bom, "scaglioni", "glibc", "libc6-dev-arm64-cross")
        binario["pedigree"]["ancestors"][0]["version"] = "2.0-9"
        esito, errori = self.controlla(bom)
        self.assertEqual(esito, 1)
        self.assertIn("it names glibc 2.0-8 and 2.0-9, but %s/lib/libc.a came from libc6-dev-arm64-cross, "
                      "glibc 2.0-8"
                      % self.t, errori)

    def test_una_glibc_di_nessun_pacchetto(self):
        with open(self.mappa, "w") as f:
            f.write(self.mappa_con("locale/libc.a"))
        bom = json.loads(self.genera())
        self.assertEqual(self.controlla(bom), (0, ""))
        # That library said to be Debian's glibc.
        componenti = bom["components"][0]["components"]
        locale = next(c for c in componenti if "purl" not in c)
        debian = next(c for c in componenti if c.get("purl", "").startswith("pkg:deb/debian/glibc@"))
        debian["components"][0]["evidence"]["occurrences"] += locale.pop("evidence")["occurrences"]
        esito, errori = self.controlla(bom)
        self.assertEqual(esito, 1)
        self.assertIn("it names glibc 2.0-1+deb1u2, but %s/locale/libc.a came from no Debian package" % self.t,
                      errori)

    def test_come_uno_scanner(self):
        bom = json.loads(self.genera())
        libc6 = self.componente(bom, "scaglioni", "glibc", "libc6-dev")
        purl = libc6["purl"]
        # A Debian package without its distribution, which a scanner skips.
        libc6["purl"] = purl.replace("&distro=debian-1", "")
        esito, errori = self.controlla(bom)
        self.assertEqual(esito, 1)
        self.assertIn("names no distribution (distro=): a scanner skips it", errori)
        # Of a distribution no operating-system component names.
        libc6["purl"] = purl.replace("debian-1", "debian-2")
        self.assertIn("is of debian-2, which no operating-system component names", self.controlla(bom)[1])
        # Named twice.
        libc6["purl"] = purl
        self.componente(bom, "scaglioni", "GCC's runtime libraries", "libgcc-12-dev")["purl"] = purl
        self.assertIn("the package URL %s is named twice" % purl, self.controlla(bom)[1])

    def test_lo_schema(self):
        bom = json.loads(self.genera())
        sbagliata = copy.deepcopy(bom)
        sbagliata["components"][0]["licenses"] = [{"license": {"id": "Not-A-Licence"}}]
        esito, errori = self.controlla(sbagliata)
        self.assertEqual(esito, 1)
        self.assertIn("at /components/0/licenses:", errori)
        sbagliata = copy.deepcopy(bom)
        sbagliata["components"][0]["components"][0]["type"] = "archive"
        self.assertIn("at /components/0/components/0/type: 'archive' is not one of",
                      self.controlla(sbagliata)[1])
        sbagliata = copy.deepcopy(bom)
        sbagliata["serialNumber"] = "urn:uuid:not-a-uuid"
        self.assertIn("at /serialNumber:", self.controlla(sbagliata)[1])


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in ("genera", "controlla"):
        sys.exit(__doc__)
    if sys.argv[1] == "controlla":
        with open(SBOM) as f:
            interprete = f.readline()[2:].split()
        if subprocess.run(interprete + ["-c", "import jsonschema"], capture_output=True).returncode:
            cosa = "python3-jsonschema (Debian package) for %s" % " ".join(interprete)
            if os.environ.get("CI"):
                print("FAIL: %s is missing, and CI must run this check" % cosa)
                sys.exit(1)
            print("SKIP: %s is missing" % cosa)
            sys.exit(SALTATO)
    classe = Genera if sys.argv[1] == "genera" else Controlla
    esito = unittest.TextTestRunner(verbosity=2).run(unittest.defaultTestLoader.loadTestsFromTestCase(classe))
    sys.exit(0 if esito.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
