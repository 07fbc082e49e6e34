#!/usr/bin/env python3
"""Checks of what is shipped: the manual page, the Windows version resource, and the program
as `cmake --install`, the .deb, the tarball and the Windows zip deliver it, each delivered
program run through the black-box table.

Usage: consegna.py CHECK [options]   (CHECK: manuale, versione, installa, deb, tgz, zip)

A check whose tool the machine lacks is skipped (status 77); in CI (CI set in the
environment) it fails instead, since a skipped check there would prove nothing.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import zipfile

QUI = os.path.dirname(os.path.abspath(__file__))
SALTATO = 77

# What each package must hold besides the program, below its prefix.
MANUALE = "share/man/man1/scaglioni.1"
README = "share/doc/scaglioni/README.md"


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


def scatola_nera(programma, wine=None):
    """The black-box table, run against a delivered program."""
    controlla(os.access(programma, os.X_OK) or wine, "%s is not executable" % programma)
    opzioni = ["--wine", wine] if wine else []
    r = subprocess.run([sys.executable, os.path.join(QUI, "scatola_nera.py")] + opzioni + [programma])
    controlla(r.returncode == 0, "the black-box table failed on %s" % programma)


def file_sotto(cartella):
    """Every file below cartella, as paths relative to it."""
    return {os.path.relpath(os.path.join(radice, f), cartella)
            for radice, _, nomi in os.walk(cartella) for f in nomi}


def impacchetta(a, generatore, nome, lavoro):
    """Makes one package with cpack into lavoro; gives its path, which must be nome."""
    esegui([a.cpack, "-G", generatore, "-B", lavoro, "--config",
            os.path.join(a.build, "CPackConfig.cmake")], cwd=a.build)
    pacchetto = os.path.join(lavoro, nome)
    controlla(os.path.isfile(pacchetto), "cpack made no %s in %s: %s" % (nome, lavoro, os.listdir(lavoro)))
    return pacchetto


def unica_cartella(cartella):
    """The one folder an archive unpacked into cartella."""
    voci = os.listdir(cartella)
    controlla(len(voci) == 1 and os.path.isdir(os.path.join(cartella, voci[0])),
              "the archive holds %s, not one folder" % voci)
    return os.path.join(cartella, voci[0])


def manuale(a):
    mandoc = strumento("mandoc", "mandoc")
    r = subprocess.run([mandoc, "-Tlint", "-W", "warning", a.file],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    controlla(r.returncode == 0 and not r.stdout,
              "mandoc -Tlint -W warning: status %d\n%s" % (r.returncode, r.stdout.decode()))
    pagina = esegui([mandoc, "-Tascii", a.file]).rstrip("\n").splitlines()
    controlla(("scaglioni " + a.versione) in pagina[-1],
              "the page's footer does not carry the version: %r" % pagina[-1])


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
    attese = {
        "FileVersion": a.versione,
        "ProductVersion": a.versione,
        "FileDescription": a.descrizione,
        "ProductName": "scaglioni",
        "OriginalFilename": "scaglioni.exe",
    }
    for chiave, valore in attese.items():
        controlla(stringhe.get(chiave) == valore,
                  "%s is %r, expected %r" % (chiave, stringhe.get(chiave), valore))


def installa(a):
    man = strumento("man", "man-db")
    with tempfile.TemporaryDirectory() as prefisso:
        esegui([a.cmake, "--install", a.build, "--prefix", prefisso])
        controlla(file_sotto(prefisso) == {"bin/scaglioni", MANUALE, README},
                  "installed: %s" % sorted(file_sotto(prefisso)))
        ambiente = dict(os.environ, MANPATH=os.path.join(prefisso, "share/man"), MANWIDTH="80",
                        MANPAGER="cat", PAGER="cat")
        trovata = esegui([man, "-w", "scaglioni"], env=ambiente).strip()
        controlla(trovata == os.path.join(prefisso, MANUALE), "man -w finds %r" % trovata)
        pagina = esegui([man, "scaglioni"], env=ambiente)
        controlla("Imposta = 1350" in pagina and ("scaglioni " + a.versione) in pagina,
                  "man shows a page without its example or version:\n" + pagina)
        scatola_nera(os.path.join(prefisso, "bin/scaglioni"))


def deb(a):
    dpkg_deb = strumento("dpkg-deb", "dpkg")
    with tempfile.TemporaryDirectory() as lavoro:
        pacchetto = impacchetta(a, "DEB", "scaglioni_%s_%s.deb" % (a.versione, a.arch), lavoro)
        campi = {}
        for riga in esegui([dpkg_deb, "-f", pacchetto]).splitlines():
            if riga and not riga[0].isspace():
                chiave, _, valore = riga.partition(":")
                campi[chiave] = valore.strip()
        for chiave, valore in (("Package", "scaglioni"), ("Version", a.versione),
                               ("Architecture", a.arch), ("Section", "utils")):
            controlla(campi.get(chiave) == valore, "%s is %r, expected %r" % (chiave, campi.get(chiave), valore))
        controlla("Depends" not in campi and "Pre-Depends" not in campi,
                  "the static program must depend on nothing: %s" % campi)
        controlla(campi.get("Description") and campi.get("Maintainer"), "no Description or Maintainer")

        elenco = esegui([dpkg_deb, "-c", pacchetto]).splitlines()
        file_deb = {r.split()[-1] for r in elenco if r.startswith("-")}
        attesi = {"./usr/bin/scaglioni", "./usr/" + MANUALE, "./usr/" + README}
        controlla(file_deb == attesi, "the .deb holds %s, expected %s" % (sorted(file_deb), sorted(attesi)))

        radice = os.path.join(lavoro, "radice")
        esegui([dpkg_deb, "-x", pacchetto, radice])
        scatola_nera(os.path.join(radice, "usr/bin/scaglioni"))


def spacchetta(a, generatore, nome, lavoro, attesi):
    """Makes an archive with cpack and unpacks it; it must hold one folder with just the files
    attesi. Gives that folder."""
    pacchetto = impacchetta(a, generatore, nome, lavoro)
    radice = os.path.join(lavoro, "radice")
    apri = zipfile.ZipFile if nome.endswith(".zip") else tarfile.open
    with apri(pacchetto) as archivio:
        archivio.extractall(radice)
    cartella = unica_cartella(radice)
    controlla(file_sotto(cartella) == attesi,
              "%s holds %s, expected %s" % (nome, sorted(file_sotto(cartella)), sorted(attesi)))
    return cartella


def tgz(a):
    with tempfile.TemporaryDirectory() as lavoro:
        cartella = spacchetta(a, "TGZ", "scaglioni-%s-Linux.tar.gz" % a.versione, lavoro,
                              {"bin/scaglioni", MANUALE, README})
        scatola_nera(os.path.join(cartella, "bin/scaglioni"))


def zip_windows(a):
    controlla(a.wine, "the zip's program needs Wine to run")
    with tempfile.TemporaryDirectory() as lavoro:
        cartella = spacchetta(a, "ZIP", "scaglioni-%s-win64.zip" % a.versione, lavoro,
                              {"scaglioni.exe", "README.md"})
        exe = os.path.join(cartella, "scaglioni.exe")
        scatola_nera(exe, a.wine)
        esegui([a.cmake, "-DOBJDUMP=" + a.objdump, "-DESEGUIBILI=" + exe, "-P",
                os.path.join(QUI, "statici.cmake")])
        versione(a, exe)


def main():
    controlli = {"manuale": manuale, "versione": versione, "installa": installa, "deb": deb,
                 "tgz": tgz, "zip": zip_windows}
    p = argparse.ArgumentParser()
    p.add_argument("controllo", choices=sorted(controlli))
    p.add_argument("--versione", required=True)
    p.add_argument("--build")
    p.add_argument("--cmake", default="cmake")
    p.add_argument("--cpack", default="cpack")
    p.add_argument("--file")
    p.add_argument("--exe")
    p.add_argument("--descrizione")
    p.add_argument("--arch")
    p.add_argument("--wine")
    p.add_argument("--objdump")
    a = p.parse_args()
    controlli[a.controllo](a)
    print("PASS: %s" % a.controllo)


if __name__ == "__main__":
    main()
