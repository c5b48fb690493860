"""Reads the files the list window writes back for the tests, independently
of the program: run with /usr/bin/python3 (python3-openpyxl).

  leer_listado.py ini FILE    prints as JSON every section of the custom
                              list file, each as its keys and values in
                              file order, read by configparser.
  leer_listado.py xlsx FILE   prints as JSON the rows of the workbook's
                              first sheet, each cell as openpyxl reads it
                              (dates as dd-mm-yyyy, empty cells as null).
"""

import configparser
import datetime
import json
import sys


def ini(ruta):
    lector = configparser.RawConfigParser(delimiters=("=",), interpolation=None)
    lector.optionxform = str
    with open(ruta, encoding="utf-8") as f:
        lector.read_file(f)
    return {s: [[k, v] for k, v in lector.items(s)] for s in lector.sections()}


def xlsx(ruta):
    import openpyxl

    hoja = openpyxl.load_workbook(ruta).worksheets[0]
    filas = []
    for fila in hoja.iter_rows(values_only=True):
        celdas = []
        for v in fila:
            if isinstance(v, (datetime.date, datetime.datetime)):
                v = v.strftime("%d-%m-%Y")
            celdas.append(v)
        filas.append(celdas)
    return filas


if __name__ == "__main__":
    orden, ruta = sys.argv[1], sys.argv[2]
    print(json.dumps(ini(ruta) if orden == "ini" else xlsx(ruta), ensure_ascii=False))
