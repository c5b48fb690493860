"""Reads a document page written as HTML back for the tests, independently of
the program: run with /usr/bin/python3 (python3-lxml, python3-num2words).

  leer_html.py elementos FILE   prints as JSON the page's title, its declared
                                charset and every positioned block: left and
                                top in cm, the text shown, the font face,
                                size, colour, bold/italic/underline, the
                                width and height of a drawn table cell, and
                                a picture's source and alt text.
  leer_html.py letras AMOUNT CURRENCY
                                prints an amount in Spanish words in the
                                program's form ("... EUROS ... CENTIMOS"),
                                from num2words.
"""

import json
import re
import sys
import unicodedata

import lxml.html


def estilo(div):
    campos = {}
    for parte in (div.get("style") or "").split(";"):
        if ":" in parte:
            clave, valor = parte.split(":", 1)
            campos[clave.strip().lower()] = valor.strip()
    return campos


def cm(texto):
    m = re.match(r"^(-?[0-9.]+) cm$", texto or "")
    return float(m.group(1)) if m else None


def elementos(ruta):
    with open(ruta, "rb") as f:
        datos = f.read()
    doc = lxml.html.document_fromstring(datos)
    salida = {"titulo": doc.findtext(".//title"), "charset": None, "elementos": []}
    for meta in doc.iter("meta"):
        m = re.search(r"charset=([A-Za-z0-9-]+)", meta.get("content") or "")
        if m:
            salida["charset"] = m.group(1).lower()
    for div in doc.iter("div"):
        s = estilo(div)
        if s.get("position") != "absolute":
            continue
        antecesores = [a.tag for a in div.iterancestors()]
        fuente = next((a for a in div.iterancestors() if a.tag == "font"), None)
        celda = div.find(".//td")
        imagen = div.find(".//img")
        salida["elementos"].append({
            "left": cm(s.get("left")),
            "top": cm(s.get("top")),
            "texto": div.text_content(),
            "fuente": fuente.get("face") if fuente is not None else None,
            "tamano": s.get("font-size"),
            "color": s.get("color"),
            "b": "b" in antecesores,
            "i": "i" in antecesores,
            "u": "u" in antecesores,
            "ancho": celda.get("width") if celda is not None else None,
            "alto": celda.get("height") if celda is not None else None,
            "img": imagen.get("src") if imagen is not None else None,
            "alt": imagen.get("alt") if imagen is not None else None,
        })
    print(json.dumps(salida, ensure_ascii=False))


def letras(importe, moneda):
    from num2words import num2words

    def palabras(n):
        t = num2words(n, lang="es")
        t = "".join(c for c in unicodedata.normalize("NFD", t) if unicodedata.category(c) != "Mn")
        return t.upper()

    valor = round(float(importe), 2)
    entero = int(valor)
    centimos = int(round((valor - entero) * 100))
    texto = palabras(entero) + (" PESETAS" if moneda == "1" else " EUROS")
    if centimos:
        texto += " " + palabras(centimos) + " CENTIMOS"
    print(texto)


if __name__ == "__main__":
    if sys.argv[1] == "elementos":
        elementos(sys.argv[2])
    elif sys.argv[1] == "letras":
        letras(sys.argv[2], sys.argv[3])
    else:
        sys.exit("unknown command")
