#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks of what is shipped: the manual page, the Windows version resource and manifest, and
the program as `cmake --install`, the .deb, the tarball and the Windows zip deliver it: each
delivered program is, byte for byte, the one the tests ran on (--provato), and answers once
from where it was delivered.

Usage: consegna.py CHECK [options]
  (CHECK: manuale, documenti, versione, installa, deb, tgz, zip, nota, contenuto; and esempio,
  which writes the law's worked example into README.md and the manual page's source)

The deb, tgz and zip checks make their package with cpack from the build folder, or check
the one given with --pacchetto (a release's). A check whose tool the machine lacks is skipped
(status 77); in CI (CI set in the environment) it fails instead, since a skipped check there
would prove nothing.
"""
import argparse
import gzip
import io
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time
import xml.etree.ElementTree as ET
import zipfile

# The source tree stays as it was checked out: no compiled copy of legge.py beside it.
sys.dont_write_bytecode = True
import legge

QUI = os.path.dirname(os.path.abspath(__file__))
RADICE = os.path.dirname(QUI)
SALTATO = 77

# What the packages hold besides the program, below their prefix.
PROGRAMMA = "bin/scaglioni"
MANUALE = "share/man/man1/scaglioni.1.gz"
DOC = "share/doc/scaglioni/"
README = DOC + "README.md"
LICENZA = DOC + "LICENSE"
CHANGELOG_MD = DOC + "CHANGELOG.md"
AVVISI = DOC + "THIRD-PARTY-NOTICES.txt"
COPYRIGHT = DOC + "copyright"
CHANGELOG = DOC + "changelog.gz"
OVERRIDE = "share/lintian/overrides/scaglioni"

# Windows 10's identifier in a manifest's supportedOS, which Windows 11 shares.
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def fallisci(messaggio):
    print("FAIL: " + messaggio)
    sys.exit(1)


def controlla(condizione, messaggio):
    if not condizione:
        fallisci(messaggio)


def manca(cosa):
    """Ends the check for want of a tool: skipped, or failed in CI."""
    if os.environ.get("CI"):
        fallisci("%s is missing, and CI must run this check" % cosa)
    print("SKIP: %s is missing" % cosa)
    sys.exit(SALTATO)


def strumento(nome, pacchetto):
    percorso = shutil.which(nome)
    if not percorso:
        manca("%s (Debian package %s)" % (nome, pacchetto))
    return percorso


def esegui(comando, **opzioni):
    """Runs a command that must succeed; gives its standard output."""
    r = subprocess.run(comando, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, **opzioni)
    testo = r.stdout.decode("utf-8", "replace")
    controlla(r.returncode == 0, "%s exited with %d:\n%s" % (" ".join(comando), r.returncode, testo))
    return testo


def provato(programma, a):
    """The delivered program is the one the black-box table and the tests ran on (--provato),
    byte for byte, and answers once where it was delivered: under Wine for a Windows program,
    under --emulator for another processor's."""
    controlla(os.access(programma, os.X_OK) or a.wine, "%s is not executable" % programma)
    controlla(a.provato, "a delivered program is checked against the one the tests ran on: --provato")
    with open(programma, "rb") as consegnato, open(a.provato, "rb") as collaudato:
        controlla(consegnato.read() == collaudato.read(),
                  "%s is not the program the tests ran on, %s" % (programma, a.provato))
    avvio = [a.wine or a.emulator] if a.wine or a.emulator else []
    a_capo = b"\r\n" if a.wine else b"\n"
    ambiente = dict(os.environ, WINEDEBUG="-all")
    ambiente.pop("PRINTF_EXPONENT_DIGITS", None)
    r = subprocess.run(avvio + [programma], input=b"20000\n", stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, env=ambiente, timeout=180)
    atteso = ("Importo: " + legge.risposta("20000")).encode().replace(b"\n", a_capo)
    controlla((r.stdout, r.stderr, r.returncode) == (atteso, b"", 0),
              "%s, run once, gave %r" % (programma, (r.stdout, r.stderr, r.returncode)))


def file_sotto(cartella):
    """Every file below cartella, as paths relative to it."""
    return {os.path.relpath(os.path.join(radice, f), cartella)
            for radice, _, nomi in os.walk(cartella) for f in nomi}


def data_sorgenti(a):
    """The time every packed member must carry, by the rule cpack dates them by: the one
    cmake/epoca.cmake gives."""
    r = subprocess.run([a.cmake, "-P", os.path.join(RADICE, "cmake", "epoca.cmake")],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    testo = r.stdout.decode().strip()
    controlla(r.returncode == 0 and re.fullmatch(r"\d+", testo),
              "cmake/epoca.cmake gave no time: status %d, %r %s"
              % (r.returncode, testo, r.stderr.decode()))
    return int(testo)


def gzip_senza_nome_ne_data(dati, cosa):
    """A gzip stream as gzip -n writes it: no file name, no time in its header."""
    controlla(dati[:2] == b"\x1f\x8b", "%s is not gzip" % cosa)
    controlla(not dati[3] & 0x08, "%s carries a file name in its gzip header" % cosa)
    controlla(dati[4:8] == b"\0\0\0\0", "%s carries a time in its gzip header" % cosa)
    return gzip.decompress(dati)


def membri_normali(voci, data, cosa):
    """Tar members owned by root, dated data, directories and the program 0755, the rest 0644."""
    for v in voci:
        nome = v.name.lstrip("./")
        modo = 0o755 if v.isdir() or nome.endswith(PROGRAMMA) else 0o644
        controlla((v.uid, v.gid, v.uname, v.gname) == (0, 0, "root", "root"),
                  "%s: %s is owned by %s/%s (%d/%d)" % (cosa, v.name, v.uname, v.gname, v.uid, v.gid))
        controlla(v.mtime == data, "%s: %s is dated %d, not %d" % (cosa, v.name, v.mtime, data))
        controlla(v.mode == modo, "%s: %s has mode %o, not %o" % (cosa, v.name, v.mode, modo))


def impacchetta(a, generatore, nome, lavoro):
    """The package to check: the one given, or one made by cpack into lavoro."""
    if a.pacchetto:
        controlla(os.path.basename(a.pacchetto) == nome,
                  "the package is named %s, not %s" % (os.path.basename(a.pacchetto), nome))
        return a.pacchetto
    # A package made before the time it is dated by (a changelog entry written ahead of the
    # build, a clock behind) is dated by it all the same: the package is made a day ahead, and
    # data_sorgenti, reading the same variable, expects that day.
    os.environ["SOURCE_DATE_EPOCH"] = str(int(time.time()) + 86400)
    # Zip stores local times; a release makes its packages in UTC, and so does this. The umask
    # is a login user's on Debian 13 and Ubuntu, 0002: the modes checked must not come from it.
    prima = os.umask(0o002)
    try:
        esegui([a.cpack, "-G", generatore, "-B", lavoro, "--config",
                os.path.join(a.build, "CPackConfig.cmake")], cwd=a.build, env=dict(os.environ, TZ="UTC"))
    finally:
        os.umask(prima)
    pacchetto = os.path.join(lavoro, nome)
    controlla(os.path.isfile(pacchetto), "cpack made no %s in %s: %s" % (nome, lavoro, os.listdir(lavoro)))
    return pacchetto


def unica_cartella(cartella):
    """The one folder an archive unpacked into cartella."""
    voci = os.listdir(cartella)
    controlla(len(voci) == 1 and os.path.isdir(os.path.join(cartella, voci[0])),
              "the archive holds %s, not one folder" % voci)
    return os.path.join(cartella, voci[0])


def testo_licenza():
    with open(os.path.join(RADICE, "LICENSE"), encoding="utf-8") as f:
        return f.read()


def testi(a, cartella=DOC):
    """The plain texts a package holds beside the program, as paths below its prefix: the
    licence and the changelog, and for a static program the notices of what it links."""
    nomi = ["LICENSE", "CHANGELOG.md"] + ([] if a.dinamico else ["THIRD-PARTY-NOTICES.txt"])
    return {cartella + n for n in nomi}


def controlla_testi(prefisso, percorsi, a):
    """Each plain text delivered below prefisso is the source tree's file of the same name,
    but the notices: those the build of the program the tests ran on wrote for it, from the
    tree's, which controlla_avvisi checks."""
    for percorso in percorsi:
        nome = os.path.basename(percorso)
        origine = os.path.join(RADICE, nome)
        if nome == "THIRD-PARTY-NOTICES.txt":
            origine = os.path.join(os.path.dirname(os.path.abspath(a.provato)), nome)
        with open(os.path.join(prefisso, percorso), "rb") as consegnato, \
                open(origine, "rb") as sorgente:
            testo = consegnato.read()
            controlla(testo == sorgente.read(), "%s is not %s" % (percorso, origine))
        if nome == "THIRD-PARTY-NOTICES.txt":
            controlla_avvisi(testo.decode("utf-8"), a)


def sezioni_avvisi(testo):
    """The opening of a notices file, up to its first section, and its sections, whole."""
    regola = "=" * 78 + "\n"
    pezzi = testo.split("\n" + regola)
    # Each section is a rule, its header, a rule, its body: two pieces a section.
    apertura = pezzi[0] + "\n"
    sezioni = [regola + pezzi[i] + "\n" + regola + pezzi[i + 1] + "\n"
               for i in range(1, len(pezzi) - 1, 2)]
    return apertura, sezioni


def tabella_di(a):
    """The table of what went into the program the tests ran on, beside it: a row for each
    archive member and object, as cmake/contenuto.cmake writes it."""
    percorso = os.path.join(os.path.dirname(os.path.abspath(a.provato)), "contenuto.tsv")
    with open(percorso, encoding="utf-8") as f:
        return [riga.rstrip("\n").split("\t") for riga in f if riga.strip()]


def glibc_della_tabella(a):
    """The Debian version of the glibc whose libc.a went into the program, as the table says;
    None where the program holds none."""
    for campi in tabella_di(a):
        if os.path.basename(campi[0]) == "libc.a":
            if campi[5] == "glibc":
                return campi[6]
            m = re.search(r"(?:^|, )glibc \(= ([^)]+)\)", campi[7])
            controlla(m, "the table names no glibc that %s was built from" % campi[0])
            return m.group(1)
    return None


def contenuto(a):
    """The table of what went into the program is what its link map says, read here on its
    own: the same archive members and objects, each from the package, of the version, that
    dpkg-query says installed it."""
    dpkg_query = strumento("dpkg-query", "dpkg")
    cartella = os.path.dirname(os.path.abspath(a.file))
    attese = set()
    with open(a.file, errors="replace") as f:
        for riga in f:
            m = re.match(r"(/\S+\.a)\(([^)]+)\)|LOAD (/\S+\.o)\s*$", riga)
            if m:
                attese.add((os.path.normpath(os.path.join(cartella, m.group(1) or m.group(3))),
                            m.group(2) or "-"))
    righe = tabella_di(a)
    trovate = {(campi[0], campi[1]) for campi in righe}
    controlla(trovate == attese, "the table of what went into the program names %s, not %s"
              % (sorted(trovate - attese)[:5], sorted(attese - trovate)[:5]))
    origini = {}
    for percorso in sorted({campi[0] for campi in righe}):
        r = subprocess.run([dpkg_query, "-S", os.path.realpath(percorso)], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL)
        pacchetto = r.stdout.decode().split(": ")[0].split(", ")[0] if r.returncode == 0 else "-"
        origini[percorso] = [pacchetto, "-", "-", "-"]
        if pacchetto != "-":
            origini[percorso][1:] = esegui([dpkg_query, "-W",
                                            "-f=${Version}\t${source:Package}\t${source:Version}",
                                            pacchetto]).split("\t")
    for campi in righe:
        controlla([campi[2], campi[3], campi[5], campi[6]] == origini[campi[0]],
                  "the table says %s(%s) came from %s, dpkg-query from %s"
                  % (campi[0], campi[1], campi[2:7], origini[campi[0]]))


def controlla_avvisi(testo, a):
    """A program's notices: the tree's opening with the list of what the program holds in
    place of its line in brackets, the glibc there the one its link map names, then sections
    of the tree's, whole, the GNU C Library's only in a program that holds it."""
    with open(os.path.join(RADICE, "THIRD-PARTY-NOTICES.txt"), encoding="utf-8") as f:
        apertura, sezioni = sezioni_avvisi(f.read())
    segnaposto = "[the list of what the program holds, written when it is built]\n"
    prima, _, dopo = apertura.partition(segnaposto)
    sua_apertura, sue_sezioni = sezioni_avvisi(testo)
    controlla(sua_apertura.startswith(prima) and sua_apertura.endswith(dopo),
              "the notices do not open as the tree's, the list in place of its line in brackets")
    elenco = sua_apertura[len(prima):len(sua_apertura) - len(dopo)]
    controlla(elenco.startswith("scaglioni %s for " % a.versione) and "\n- " in elenco,
              "the notices' list of what the program holds is %r" % elenco)
    for sezione in sue_sezioni:
        controlla(sezione in sezioni, "a section of the notices is not the tree's: %s"
                  % sezione.splitlines()[1])
    glibc = glibc_della_tabella(a)
    ha_glibc = any(s.splitlines()[1] == "The GNU C Library (glibc)" for s in sue_sezioni)
    controlla(ha_glibc == (glibc is not None),
              "the notices %s the GNU C Library's section" % ("lack" if glibc else "hold"))
    if glibc:
        controlla("Debian's glibc %s, from " % glibc in elenco,
                  "the notices' list does not name glibc %s, which the table names:\n%s"
                  % (glibc, elenco))


def manuale(a):
    mandoc = strumento("mandoc", "mandoc")
    r = subprocess.run([mandoc, "-Tlint", "-W", "warning", a.file],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    controlla(r.returncode == 0 and not r.stdout,
              "mandoc -Tlint -W warning: status %d\n%s" % (r.returncode, r.stdout.decode()))
    # Bold and underlined letters come overstruck: only the letters are kept.
    pagina = re.sub(".\b", "", esegui([mandoc, "-Tascii", a.file])).rstrip("\n").splitlines()
    controlla(("scaglioni " + a.versione) in pagina[-1],
              "the page's footer does not carry the version: %r" % pagina[-1])
    autori = [i for i, r in enumerate(pagina) if r == "AUTHORS"]
    controlla(autori and "MIT" in " ".join(pagina[autori[0]:]),
              "the page has no AUTHORS section that names the licence")


def descrizione():
    """What the program is, as CMakeLists.txt gives it for Windows' file properties."""
    with open(os.path.join(RADICE, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r'set\(SCAGLIONI_DESCRIZIONE "([^"]*)"\)', f.read()).group(1)


def risorse(pe, tipo):
    """The data of every resource of the given type in a PE file."""
    controlla(hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"), "the program has no resources")
    for voce in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if voce.id == tipo:
            for nome in voce.directory.entries:
                for lingua in nome.directory.entries:
                    d = lingua.data.struct
                    yield pe.get_data(d.OffsetToData, d.Size)


def versione(a, exe=None):
    try:
        import pefile
    except ImportError:
        manca("pefile (Debian package python3-pefile) for %s" % sys.executable)
    exe = exe or a.exe
    pe = pefile.PE(exe, fast_load=False)
    controlla(hasattr(pe, "VS_FIXEDFILEINFO"), "%s has no version resource" % exe)
    fisso = pe.VS_FIXEDFILEINFO[0]
    numeri = tuple(int(n) for n in a.versione.split(".")) + (0,)

    def quattro(ms, ls):
        return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

    controlla(quattro(fisso.FileVersionMS, fisso.FileVersionLS) == numeri,
              "fixed file version %s, expected %s" % (quattro(fisso.FileVersionMS, fisso.FileVersionLS), numeri))
    controlla(quattro(fisso.ProductVersionMS, fisso.ProductVersionLS) == numeri,
              "fixed product version differs from %s" % (numeri,))
    stringhe = {}
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for tabella in info.StringTable:
                stringhe.update({k.decode(): v.decode() for k, v in tabella.entries.items()})
    copyright_licenza = testo_licenza().splitlines()[2]
    attese = {
        "FileVersion": a.versione,
        "ProductVersion": a.versione,
        "FileDescription": descrizione(),
        "ProductName": "scaglioni",
        "OriginalFilename": "scaglioni.exe",
        "LegalCopyright": copyright_licenza + ", MIT License",
    }
    for chiave, valore in attese.items():
        controlla(stringhe.get(chiave) == valore,
                  "%s is %r, expected %r" % (chiave, stringhe.get(chiave), valore))
    controlla(pe.FILE_HEADER.TimeDateStamp == 0, "the PE header carries a link time")

    # The manifest Windows reads at start: CREATEPROCESS_MANIFEST_RESOURCE_ID of RT_MANIFEST.
    manifesti = list(risorse(pe, 24))
    controlla(len(manifesti) == 1, "%s holds %d manifests, not 1" % (exe, len(manifesti)))
    radice = ET.fromstring(manifesti[0])
    livelli = [e.get("level") for e in radice.iter("{urn:schemas-microsoft-com:asm.v3}requestedExecutionLevel")]
    controlla(livelli == ["asInvoker"], "requested execution levels %s, not asInvoker" % livelli)
    sistemi = [e.get("Id") for e in radice.iter("{urn:schemas-microsoft-com:compatibility.v1}supportedOS")]
    controlla(WINDOWS_10 in sistemi, "the manifest's supportedOS %s lacks Windows 10" % sistemi)


def installa(a):
    man = strumento("man", "man-db")
    with tempfile.TemporaryDirectory() as prefisso:
        esegui([a.cmake, "--install", a.build, "--prefix", prefisso])
        attesi = {PROGRAMMA, MANUALE, README} | testi(a)
        controlla(file_sotto(prefisso) == attesi, "installed: %s" % sorted(file_sotto(prefisso)))
        controlla_testi(prefisso, testi(a), a)
        ambiente = dict(os.environ, MANPATH=os.path.join(prefisso, "share/man"), MANWIDTH="80",
                        MANPAGER="cat", PAGER="cat")
        trovata = esegui([man, "-w", "scaglioni"], env=ambiente).strip()
        controlla(trovata == os.path.join(prefisso, MANUALE), "man -w finds %r" % trovata)
        pagina = esegui([man, "scaglioni"], env=ambiente)
        controlla(legge.risposta("20000").splitlines()[-1] in pagina
                  and ("scaglioni " + a.versione) in pagina,
                  "man shows a page without its example or version:\n" + pagina)
        provato(os.path.join(prefisso, PROGRAMMA), a)


def campi_controllo(testo):
    campi = {}
    for riga in testo.splitlines():
        if riga and not riga[0].isspace():
            chiave, _, valore = riga.partition(":")
            campi[chiave] = valore.strip()
    return campi


def controlla_copyright(testo, a):
    """Debian's machine-readable format, with the project's copyright and licence text; for a
    static program, a paragraph on the libraries linked into it and their licence."""
    paragrafi = testo.split("\n\n")
    controlla(paragrafi[0].startswith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
        "the copyright file is not in Debian's machine-readable format:\n" + paragrafi[0])
    file_tutti = campi_controllo(paragrafi[1])
    licenza = testo_licenza().splitlines()
    titolare = re.match(r"Copyright \(c\) (.*)$", licenza[2]).group(1)
    controlla(file_tutti.get("Files") == "*" and file_tutti.get("Copyright") == titolare
              and file_tutti.get("License") == "Expat",
              "the Files: * paragraph is %s" % file_tutti)
    programma = [p for p in paragrafi if p.startswith("Files: usr/bin/scaglioni\n")]
    licenze = [p for p in paragrafi if p.startswith("License: ") and p.splitlines()[0] !=
               "License: Expat"]
    if a.dinamico:
        controlla(not programma and not licenze,
                  "a dynamic program's copyright file names libraries linked into it")
    else:
        controlla(len(programma) == 1, "no paragraph on the libraries linked into the static program")
        campi = campi_controllo(programma[0])
        # Each licence the program's paragraph names has its paragraph, and no other is there.
        nomi = campi.get("License", "").split(" and ")
        controlla(nomi[0] == "Expat" and "LGPL-2.1+" in nomi and "Built-Using" in programma[0],
                  "the static program's paragraph is %s" % campi)
        controlla(sorted(p.splitlines()[0][len("License: "):] for p in licenze) == sorted(nomi[1:]),
                  "the licences named, %s, are not those with a paragraph, %s"
                  % (nomi, [p.splitlines()[0] for p in licenze]))
        for p in licenze:
            controlla("/usr/share/common-licenses/" in p or "Redistribution and use" in p,
                      "the paragraph %s gives no text of its licence" % p.splitlines()[0])
        glibc = glibc_della_tabella(a)
        controlla(" glibc %s" % glibc in programma[0].replace("\n ", " "),
                  "the static program's paragraph does not name glibc %s, which the table names"
                  % glibc)
        paragrafi = [p for p in paragrafi if p not in programma + licenze]
    corpo = [r for p in paragrafi[2:] for r in p.splitlines()]
    controlla(corpo and corpo[0] == "License: Expat", "no License: Expat paragraph")
    testo_licenza_deb = "\n".join("" if r == " ." else r[1:] for r in corpo[1:])
    controlla(testo_licenza_deb.strip() == "\n".join(licenza[4:]).strip(),
              "the copyright file's licence text differs from LICENSE")


def controlla_changelog(testo, a):
    """Debian's changelog format, its newest entry this version, for the Debian release the
    package was built on (UNRELEASED elsewhere), signed by the package's maintainer, and those
    before it by the project."""
    righe = testo.splitlines()
    distribuzione = "UNRELEASED"
    with open("/etc/os-release", encoding="utf-8") as f:
        os_release = dict(re.findall(r'^(\w+)="?([^"\n]*)"?$', f.read(), re.M))
    if os_release.get("ID") == "debian" and os_release.get("VERSION_CODENAME"):
        distribuzione = os_release["VERSION_CODENAME"]
    controlla(re.fullmatch(r"scaglioni \(%s\) %s; urgency=medium" % (re.escape(a.versione), distribuzione),
                           righe[0]), "the changelog's first line is %r" % righe[0])
    controlla(righe[1] == "" and righe[2].startswith("  * "), "the entry has no items: %r" % righe[:3])
    firme = [r for r in righe if r.startswith(" -- ")]
    controlla(firme and all(re.fullmatch(r" -- .+ <.+>  \w{3}, \d\d \w{3} \d{4} \d\d:\d\d:\d\d \+0000", f)
                            for f in firme), "malformed trailer lines: %r" % firme)
    progetto = " -- the scaglioni developers <scaglioni@example.invalid>  "
    controlla(not firme[0].startswith(progetto) and all(f.startswith(progetto) for f in firme[1:]),
              "the newest entry is not the maintainer's, or one before it not the project's: %r" % firme[:3])
    # Each entry newer than the one below it, as Debian's tools read them.
    date = [time.strptime(f.split("  ")[-1], "%a, %d %b %Y %H:%M:%S +0000") for f in firme]
    controlla(all(a > b for a, b in zip(date, date[1:])), "entries not newest first: %r" % firme)
    controlla(all(len(r) <= 80 for r in righe if not r.startswith(" -- ")),
              "a changelog line is longer than 80 characters")


def deb(a):
    dpkg_deb = strumento("dpkg-deb", "dpkg")
    with tempfile.TemporaryDirectory() as lavoro:
        pacchetto = impacchetta(a, "DEB", "scaglioni_%s_%s.deb" % (a.versione, a.arch), lavoro)
        campi = campi_controllo(esegui([dpkg_deb, "-f", pacchetto]))
        for chiave, valore in (("Package", "scaglioni"), ("Version", a.versione),
                               ("Architecture", a.arch), ("Section", "utils"),
                               ("Priority", "optional")):
            controlla(campi.get(chiave) == valore, "%s is %r, expected %r" % (chiave, campi.get(chiave), valore))
        controlla(campi.get("Description") and campi.get("Maintainer"), "no Description or Maintainer")
        if a.dinamico:
            # A program linked to the system's libraries depends on their packages.
            controlla("libc6" in campi.get("Depends", "") and "Built-Using" not in campi,
                      "a dynamic program's package must depend on libc6, not name Built-Using: %s" % campi)
        else:
            controlla("Depends" not in campi and "Pre-Depends" not in campi,
                      "the static program must depend on nothing: %s" % campi)
            # The sources of the libraries linked in, at the versions installed where the
            # package was made, as the table of what went into the program names them: for
            # Debian's own builds, glibc and the gcc of libstdc++.
            fonti = sorted({"%s (= %s)" % (c[5], c[6]) for c in tabella_di(a) if c[2] != "-"})
            controlla(campi.get("Built-Using") == ", ".join(fonti),
                      "Built-Using is %r, the table names %s" % (campi.get("Built-Using"), fonti))
            controlla(any(f.startswith("glibc (= ") for f in fonti) and
                      any(re.fullmatch(r"gcc-\d+ \(= [^)]+\)", f) for f in fonti),
                      "Built-Using names %s, not glibc and the gcc of libstdc++" % fonti)

        with tarfile.open(fileobj=io.BytesIO(esegui_binario([dpkg_deb, "--fsys-tarfile", pacchetto]))) as t:
            voci = t.getmembers()
            membri_normali(voci, data_sorgenti(a), "the .deb")
            file_deb = {v.name for v in voci if v.isfile()}
            attesi = {"./usr/" + f for f in (PROGRAMMA, MANUALE, README, COPYRIGHT, CHANGELOG)}
            if not a.dinamico:
                attesi |= {"./usr/" + OVERRIDE, "./usr/" + AVVISI}
            controlla(file_deb == attesi, "the .deb holds %s, expected %s" % (sorted(file_deb), sorted(attesi)))
            leggi = lambda f: t.extractfile("./usr/" + f).read()
            gzip_senza_nome_ne_data(leggi(MANUALE), "the manual page")
            controlla_changelog(gzip_senza_nome_ne_data(leggi(CHANGELOG), "the changelog").decode(), a)
            controlla_copyright(leggi(COPYRIGHT).decode(), a)
            if not a.dinamico:
                controlla_avvisi(leggi(AVVISI).decode(), a)
            if not a.dinamico:
                regole = [r for r in leggi(OVERRIDE).decode().splitlines() if r and not r.startswith("#")]
                controlla(regole == ["scaglioni: statically-linked-binary [usr/bin/scaglioni]"],
                          "the lintian overrides are %s" % regole)
                controlla(leggi(OVERRIDE).decode().startswith("#"), "the lintian override gives no reason")

        radice = os.path.join(lavoro, "radice")
        esegui([dpkg_deb, "-x", pacchetto, radice])
        provato(os.path.join(radice, "usr", PROGRAMMA), a)


def esegui_binario(comando):
    r = subprocess.run(comando, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    controlla(r.returncode == 0, "%s exited with %d: %s" % (" ".join(comando), r.returncode, r.stderr.decode()))
    return r.stdout


def spacchetta(pacchetto, lavoro, attesi):
    """Unpacks an archive; it must hold one folder with just the files attesi. Gives that
    folder."""
    radice = os.path.join(lavoro, "radice")
    apri = zipfile.ZipFile if pacchetto.endswith(".zip") else tarfile.open
    with apri(pacchetto) as archivio:
        archivio.extractall(radice)
    cartella = unica_cartella(radice)
    nome = os.path.basename(pacchetto)
    controlla(file_sotto(cartella) == attesi,
              "%s holds %s, expected %s" % (nome, sorted(file_sotto(cartella)), sorted(attesi)))
    return cartella


def tgz(a):
    nome = "scaglioni-%s-linux-%s.tar.gz" % (a.versione, a.processore)
    with tempfile.TemporaryDirectory() as lavoro:
        pacchetto = impacchetta(a, "TGZ", nome, lavoro)
        with open(pacchetto, "rb") as f:
            gzip_senza_nome_ne_data(f.read(), nome)
        with tarfile.open(pacchetto) as t:
            voci = t.getmembers()
        membri_normali(voci, data_sorgenti(a), nome)
        nomi = [v.name for v in voci]
        controlla(nomi == sorted(nomi), "%s is not packed in the order of the names: %s" % (nome, nomi))
        cartella = spacchetta(pacchetto, lavoro, {PROGRAMMA, MANUALE, README} | testi(a))
        controlla_testi(cartella, testi(a), a)
        provato(os.path.join(cartella, PROGRAMMA), a)


def zip_windows(a):
    controlla(a.wine, "the zip's program needs Wine to run")
    nome = "scaglioni-%s-windows-x86_64.zip" % a.versione
    with tempfile.TemporaryDirectory() as lavoro:
        pacchetto = impacchetta(a, "ZIP", nome, lavoro)
        data = time.gmtime(data_sorgenti(a))
        with zipfile.ZipFile(pacchetto) as z:
            voci = z.infolist()
        nomi = [v.filename for v in voci]
        controlla(nomi == sorted(nomi), "%s is not packed in the order of the names: %s" % (nome, nomi))
        for v in voci:
            # Zip times are local and kept to two seconds: the release makes them in UTC.
            controlla(v.date_time == tuple(data[:5]) + (data[5] // 2 * 2,),
                      "%s: %s is dated %s" % (nome, v.filename, v.date_time))
            modo = 0o100755 if v.filename.endswith(".exe") else 0o100644
            controlla(v.external_attr >> 16 == modo,
                      "%s: %s has mode %o, not %o" % (nome, v.filename, v.external_attr >> 16, modo))
        cartella = spacchetta(pacchetto, lavoro, {"scaglioni.exe", "README.md"} | testi(a, ""))
        controlla_testi(cartella, testi(a, ""), a)
        exe = os.path.join(cartella, "scaglioni.exe")
        provato(exe, a)
        esegui([a.cmake, "-DOBJDUMP=" + a.objdump, "-DESEGUIBILI=" + exe, "-P",
                os.path.join(QUI, "statici.cmake")])
        versione(a, exe)


def cifra(testo):
    """A figure as the texts write it: 5000, 7, 250.035."""
    return legge.Fraction(testo)


# "A owes x + y + ... = t", the law worked out for A by its brackets' slices.
SOMMA = re.compile(r"(\d+) owes(\s+)(\d+(?:\.\d+)?(?: \+ \d+(?:\.\d+)?)*) = (\d+(?:\.\d+)?)")
# A session a text shows: "$ command" and what it shows, up to a blank line or markup.
SESSIONE = re.compile(r"^\$ (.*?)\n((?:[^$\n`.][^\n]*\n)+)", re.M)


def fette(a):
    """The slice of each bracket the amount a reaches, times its rate over 100."""
    risultato = []
    sotto = 0
    for tetto, aliquota in legge.scaglioni():
        alto = a if tetto is None else min(a, tetto)
        risultato.append((alto - sotto) * aliquota / 100)
        if tetto is None or a <= tetto:
            break
        sotto = tetto
    return risultato


def mostra(comando, programma):
    """What a session of the program shows: "$ scaglioni" and the amount typed after the
    prompt, or "$ echo AMOUNT | scaglioni ..." run by the shell; its lines, or None for a
    session of another program."""
    comando, _, scritto = comando.partition("\n")
    if not re.search(r"(^|[ /])scaglioni\b", comando):
        return None
    comando = re.sub(r"(\./build/)?scaglioni\b", lambda m: shlex.quote(programma), comando, 1)
    ambiente = {k: v for k, v in os.environ.items() if k != "PRINTF_EXPONENT_DIGITS"}
    r = subprocess.run(["bash", "-c", comando], input=scritto.encode(), stdout=subprocess.PIPE,
                       env=ambiente, timeout=60)
    righe = r.stdout.decode().rstrip("\n").split("\n")
    if scritto:
        # At a terminal the amount shows after the prompt, where the user typed it.
        righe = ["Importo: " + scritto.rstrip("\n"), righe[0][len("Importo: "):]] + righe[1:]
    return righe


def esempio(a):
    """Writes the law's worked example where a person reads it, in README.md and the manual
    page's source: its sentence, "so A owes x + y + ... = t" for the amount the law's header
    chooses, and every session that shows it, run with the program (--provato)."""
    nuovo = legge.esempio()
    termini = " + ".join(legge.formatta(float(f)) for f in fette(nuovo))
    totale = legge.formatta(legge.tassa(legge.importo(str(nuovo))))
    for nome in ("README.md", os.path.join("doc", "scaglioni.1.in")):
        percorso = os.path.join(RADICE, nome)
        with open(percorso, encoding="utf-8") as f:
            testo = f.read()
        frase = SOMMA.search(testo)
        controlla(frase, "%s: no worked example of the form \"so A owes x + y + ... = t\"" % nome)
        vecchio = frase.group(1)
        testo = SOMMA.sub(lambda m: "%d owes%s%s = %s" % (nuovo, m.group(2), termini, totale), testo)

        def sessione(m):
            comando, mostrato = m.group(1), m.group(2).rstrip("\n").split("\n")
            scritto = ""
            if "|" not in comando and mostrato[0].startswith("Importo: "):
                scritto = mostrato[0][len("Importo: "):]
            comando = re.sub(r"\b%s\b" % vecchio, str(nuovo), comando)
            scritto = re.sub(r"^%s$" % vecchio, str(nuovo), scritto)
            righe = mostra(comando + ("\n" + scritto + "\n" if scritto else ""), a.provato)
            if righe is None:
                return m.group(0)
            return "$ %s\n%s\n" % (comando, "\n".join(righe))

        testo = SESSIONE.sub(sessione, testo)
        with open(percorso, "w", encoding="utf-8") as f:
            f.write(testo)


def controlla_legge(testo, dove):
    """The figures of the law that a text states, against the table of brackets: the brackets
    table (the README's), row by row, and each "so A owes x + y + ... = t" with the slice of
    each bracket, A the amount the law's header chooses (tools/follow-law writes them)."""
    if "| bracket | rate |" in testo:
        tabella = re.search(r"^\| bracket \| rate \|\n(?:\|.*\|\n)*", testo, re.M)
        trovata = tabella.group(0) if tabella else ""
        controlla(trovata == legge.tabella(), "%s: the brackets table is\n%s\nand the law's "
                  "table of src/scaglioni.h says (tools/follow-law writes it)\n%s"
                  % (dove, trovata, legge.tabella()))
    somme = SOMMA.findall(testo)
    controlla(somme, "%s: no worked example of the form \"so A owes x + y + ... = t\"" % dove)
    for a, _, termini, t in somme:
        controlla(int(a) == legge.esempio(), "%s: the worked example is %s, the law's header "
                  "chooses %d (tools/follow-law writes it)" % (dove, a, legge.esempio()))
        attesi = fette(cifra(a))
        dati = [cifra(x) for x in termini.split(" + ")]
        controlla(dati == attesi, "%s: %s owes %s by its brackets, not %s"
                  % (dove, a, " + ".join(legge.formatta(float(v)) for v in attesi), termini))
        tassa = legge.formatta(legge.tassa(legge.importo(str(a))))
        controlla(t == tassa, "%s: %s owes %s in all, not %s" % (dove, a, tassa, t))


def controlla_esempi(testo, dove, programma):
    """Each session a text shows, run for real with the program: "$ scaglioni" and the amount
    typed after the prompt, or "$ echo AMOUNT | scaglioni ..." run by the shell, must show
    what the text says, line for line."""
    esempi = 0
    for comando, mostrato in SESSIONE.findall(testo):
        righe = mostrato.rstrip("\n").split("\n")
        scritto = ""
        if "|" not in comando:
            m = re.fullmatch(r"Importo: (\S+)", righe[0])
            controlla(m or not re.search(r"(^|[ /])scaglioni\b", comando),
                      "%s: a session whose first line is not the prompt and an amount: %r"
                      % (dove, righe[0]))
            scritto = "\n" + m.group(1) + "\n" if m else ""
        mostrate = mostra(comando + scritto, programma)
        if mostrate is None:
            continue
        esempi += 1
        controlla(mostrate == righe, "%s: \"$ %s\" shows %r, the program %r"
                  % (dove, comando, righe, mostrate))
    controlla(esempi, "%s shows no session of the program" % dove)


def controlla_rifiuti(sorgente, programma):
    """The manual page's DIAGNOSTICS: each input an item quotes (.Ql) for its message, typed
    as a line, must give exactly that message, with status 1 and the prompt alone."""
    sezione = re.search(r"^\.Sh DIAGNOSTICS\n(.*?)(?=^\.Sh )", sorgente, re.M | re.S)
    controlla(sezione, "the manual page has no DIAGNOSTICS")
    voci = re.findall(r"^\.It (Errore: [^\n]*)\n(.*?)(?=^\.It |^\.El)", sezione.group(1), re.M | re.S)
    controlla(voci, "the manual page's DIAGNOSTICS list no message")
    esempi = 0
    for messaggio, spiegazione in voci:
        for ingresso in re.findall(r"^\.Ql (\S+)", spiegazione, re.M):
            ingresso = ingresso.replace("\\&", "").replace("\\-", "-")
            esempi += 1
            r = subprocess.run([programma], input=(ingresso + "\n").encode(), stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, timeout=60)
            dato = (r.stdout.decode(), r.stderr.decode(), r.returncode)
            atteso = ("Importo: ", messaggio + "\n", 1)
            controlla(dato == atteso, "the manual page: %r gives %r, its DIAGNOSTICS say %r"
                      % (ingresso, dato, atteso))
    controlla(esempi, "the manual page's DIAGNOSTICS quote no input")


def controlla_mostrati(testo, dove):
    """Each "`AMOUNT` is shown as `TEXT`" of a text: the amount as the program stores and
    writes it."""
    coppie = re.findall(r"`([-+0-9.e]+)` (?:is shown )?as `([^`]+)`", testo)
    controlla(coppie, "%s says of no amount how it is shown" % dove)
    for ingresso, mostrato in coppie:
        calcolato = legge.formatta(legge.importo(ingresso))
        controlla(calcolato == mostrato, "%s: %s is shown as %s, not %s"
                  % (dove, ingresso, calcolato, mostrato))


def documenti(a):
    """The README and the manual page: the figures they state by hand are the law's, their
    sessions and the amounts they show are what the program shows, and so are the manual
    page's messages for the inputs it quotes."""
    controlla(a.provato, "the sessions are run with the program the tests ran on: --provato")
    with open(os.path.join(RADICE, "README.md"), encoding="utf-8") as f:
        leggimi = f.read()
    controlla_legge(leggimi, "README.md")
    controlla_esempi(leggimi, "README.md", a.provato)
    controlla_mostrati(leggimi, "README.md")
    with open(a.file, encoding="utf-8") as f:
        controlla_rifiuti(f.read(), a.provato)
    mandoc = strumento("mandoc", "mandoc")
    pagina = re.sub(".\b", "", esegui([mandoc, "-Tascii", a.file]))
    # The page's examples are indented; its lines are folded.
    testo = re.sub(r"^ +", "", pagina, flags=re.M)
    controlla_legge(" ".join(testo.split()), "the manual page")
    controlla_esempi(testo, "the manual page", a.provato)


def nota(a):
    """A Linux program says what it is without being run: its ELF package note names the
    package, its version and Debian architecture, and the distribution it was built on."""
    readelf = strumento(a.readelf, "binutils")
    testo = esegui([readelf, "--notes", a.exe])
    json_nota = re.search(r"Packaging Metadata: (\{.*\})$", testo, re.M)
    controlla(json_nota, "%s has no package note (.note.package):\n%s" % (a.exe, testo))
    campi = json.loads(json_nota.group(1))
    sistema = {}
    with open("/etc/os-release") as f:
        for riga in f:
            chiave, _, valore = riga.strip().partition("=")
            sistema[chiave] = valore.strip('"')
    atteso = {"type": "deb", "name": "scaglioni", "version": a.versione, "architecture": a.arch,
              "os": sistema.get("ID"), "osVersion": sistema.get("VERSION_ID")}
    controlla(campi == atteso, "%s's package note is %s, not %s" % (a.exe, campi, atteso))


def main():
    controlli = {"manuale": manuale, "versione": versione, "installa": installa, "deb": deb,
                 "tgz": tgz, "zip": zip_windows, "documenti": documenti, "nota": nota,
                 "contenuto": contenuto, "esempio": esempio}
    p = argparse.ArgumentParser()
    p.add_argument("controllo", choices=sorted(controlli))
    p.add_argument("--versione")
    p.add_argument("--build")
    p.add_argument("--pacchetto", help="check this package instead of making one")
    p.add_argument("--cmake", default="cmake")
    p.add_argument("--cpack", default="cpack")
    p.add_argument("--file")
    p.add_argument("--exe")
    p.add_argument("--arch")
    p.add_argument("--dinamico", action="store_true", help="the program is not linked statically")
    p.add_argument("--processore", default="x86_64")
    p.add_argument("--wine")
    p.add_argument("--emulator", help="runs the delivered program, for another processor")
    p.add_argument("--provato", help="the program the tests ran on, which a package must hold")
    p.add_argument("--objdump")
    p.add_argument("--readelf", default="readelf")
    a = p.parse_args()
    if a.pacchetto:
        a.pacchetto = os.path.abspath(a.pacchetto)
    controlli[a.controllo](a)
    print("PASS: %s" % a.controllo)


if __name__ == "__main__":
    main()
