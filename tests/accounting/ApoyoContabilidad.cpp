#include "ApoyoContabilidad.h"

#include "platform/office/ConvertirPdf.h"

#include <QFile>

#include <gtest/gtest.h>

namespace pruebas {

std::vector<CampoDbf> CamposDiarioPrueba()
{
    // RegistroDbf matches texts to fields by position, so a change of order here also changes what
    // the rows written out in the tests mean.
    return {{"ASIEN", 'N', 6},        {"FECHA", 'D', 8},       {"SUBCTA", 'C', 12},     {"CONTRA", 'C', 12},
            {"PTADEBE", 'N', 12, 2},  {"CONCEPTO", 'C', 25},   {"PTAHABER", 'N', 12, 2}, {"FACTURA", 'N', 8},
            {"BASEIMPO", 'N', 12, 2}, {"IVA", 'N', 5, 2},      {"RECEQUIV", 'N', 5, 2}, {"DOCUMENTO", 'C', 12},
            {"DEPARTA", 'C', 3},      {"MONEDAUSO", 'C', 1},   {"EURODEBE", 'N', 12, 2}, {"EUROHABER", 'N', 12, 2},
            {"BASEEURO", 'N', 12, 2}};
}

std::vector<CampoDbf> CamposSubcuentasPrueba()
{
    return {{"COD", 'C', 12},       {"TITULO", 'C', 30},    {"NIF", 'C', 15},      {"DOMICILIO", 'C', 35},
            {"POBLACION", 'C', 25}, {"PROVINCIA", 'C', 20}, {"CODPOSTAL", 'C', 5}};
}

QByteArray CabeceraDbf(const std::vector<CampoDbf>& campos, int registros, const QDate& fecha, char idioma)
{
    // The count starts at 1 for the deletion flag that precedes the fields: the journal's 17
    // fields add up to 169 bytes, so its record length is 170.
    int longitud = 1;
    for (const CampoDbf& c : campos)
        longitud += c.longitud;
    // A fixed block of 32 bytes, 32 for each field and the closing carriage return: 17 fields give
    // 577, stored low byte first as 0x41 0x02.
    const int cabecera = 32 + 32 * int(campos.size()) + 1;
    QByteArray b(32, '\0');
    b[0] = 0x03;
    // The year is kept in one byte as years since 1900, so 2024 is written as 124.
    b[1] = char(fecha.year() - 1900);
    b[2] = char(fecha.month());
    b[3] = char(fecha.day());
    for (int i = 0; i < 4; ++i)
        b[4 + i] = char((registros >> (8 * i)) & 0xFF);
    b[8] = char(cabecera & 0xFF);
    b[9] = char(cabecera >> 8);
    b[10] = char(longitud & 0xFF);
    b[11] = char(longitud >> 8);
    b[29] = idioma;
    for (const CampoDbf& c : campos) {
        // The descriptor starts as zeros, so a short name is already padded; replacing as many
        // bytes as the name has keeps it at 32.
        QByteArray d(32, '\0');
        const QByteArray nombre(c.nombre);
        d.replace(0, int(nombre.size()), nombre);
        d[11] = c.tipo;
        d[16] = char(c.longitud);
        d[17] = char(c.decimales);
        b += d;
    }
    b += '\r';
    return b;
}

QByteArray RegistroDbf(const std::vector<CampoDbf>& campos, const QStringList& textos)
{
    EXPECT_EQ(textos.size(), qsizetype(campos.size())) << "a record gives every field";
    QByteArray r(" ");
    for (size_t i = 0; i < campos.size(); ++i) {
        const CampoDbf& c = campos[i];
        // value() gives an empty text for a missing position, so a list that is too short is
        // reported above and still yields a record of full length.
        const QByteArray t = textos.value(qsizetype(i)).toLatin1();
        EXPECT_LE(t.size(), c.longitud) << c.nombre << " " << t.constData();
        // A text that is too long gets no padding and is not cut: the check above reports it and
        // the record comes out longer than the header says.
        const QByteArray relleno(std::max<qsizetype>(0, c.longitud - t.size()), ' ');
        r += (c.tipo == 'N' || c.tipo == 'F') ? relleno + t : t + relleno;
    }
    return r;
}

QByteArray FicheroDbf(const std::vector<CampoDbf>& campos, const std::vector<QByteArray>& registros,
                      const QDate& fecha, char idioma)
{
    QByteArray b = CabeceraDbf(campos, int(registros.size()), fecha, idioma);
    for (const QByteArray& r : registros)
        b += r;
    b += char(0x1A);
    return b;
}

QByteArray LeerFichero(const QString& ruta)
{
    QFile f(ruta);
    // A file that cannot be opened reads as empty, the same as an empty file; callers that must
    // tell them apart have to check that it exists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EmpresaContable(EmpresaPrueba& empresa)
{
    // The name and address are longer than the 30 and 35 characters of TITULO and DOMICILIO, so
    // this customer shows how the link cuts them.
    empresa.insertar(QStringLiteral("Clientes"), {{"Codigo", 7},
                                                  {"Razon Social", QStringLiteral("Peluquería y Estética Lola Pérez S.L.")},
                                                  {"NIF", "B46123456"},
                                                  {"Domicilio", QStringLiteral("Avenida del Puerto 123, bajo, local 4")},
                                                  {"Poblacion", QStringLiteral("Valencia")},
                                                  {"Provincia", QStringLiteral("Valencia")},
                                                  {"Codigo Postal", 46001}});
    empresa.insertar(QStringLiteral("Clientes"), {{"Codigo", 12},
                                                  {"Razon Social", QStringLiteral("Estética Ana")},
                                                  {"NIF", "12345678Z"},
                                                  {"Domicilio", QStringLiteral("Calle Mayor 1")},
                                                  {"Poblacion", QStringLiteral("Alzira")},
                                                  {"Provincia", QStringLiteral("Valencia")},
                                                  {"Codigo Postal", 46600}});
    // The postal code is stored as the number 8001, while the subaccount file expects five
    // characters, 08001.
    empresa.insertar(QStringLiteral("Proveedores"), {{"Codigo", 3},
                                                     {"Razon Social", QStringLiteral("Cosméticos del Norte S.A.")},
                                                     {"NIF", "A08000111"},
                                                     {"Domicilio", QStringLiteral("Carrer de la Indústria 5")},
                                                     {"Poblacion", QStringLiteral("Barcelona")},
                                                     {"Provincia", QStringLiteral("Barcelona")},
                                                     {"Codigo Postal", 8001}});
    empresa.tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {21, 5.2}});
}

void TablaCodigosBarras(EmpresaPrueba& empresa)
{
    empresa.bd().Execute(QStringLiteral("CREATE TABLE [Articulos por Codigos de Barras] ([Articulo] varchar(25), "
                                        "[Linea] long, [Codigo Barras] varchar(25), [Descripcion] varchar(60), "
                                        "[Notas] varchar(40), CONSTRAINT ART_CBA PRIMARY KEY (Articulo,Linea))"));
}

bool ConvertidorQueCopia(const QString& ruta)
{
    QFile p(ruta);
    if (!p.open(QIODevice::WriteOnly))
        return false;
    // The loop remembers the previous argument to pick up the values after --outdir and
    // --convert-to, and ends with the last argument as the source. With "--convert-to xls --outdir
    // /tmp/o libro.xlsx" it copies the workbook unchanged to /tmp/o/libro.xls.
    p.write("#!/bin/sh\nout=\"\"; prev=\"\"\nfor a in \"$@\"; do [ \"$prev\" = \"--outdir\" ] && out=\"$a\"; "
            "[ \"$prev\" = \"--convert-to\" ] && formato=\"$a\"; prev=\"$a\"; src=\"$a\"; done\n"
            "base=$(basename \"$src\"); base=\"${base%.*}\"\ncp \"$src\" \"$out/$base.$formato\"\n");
    p.close();
    // A newly written file is not executable, so the owner's right to run it is added to the
    // rights it has; the converter is registered only after that has worked.
    if (!QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner))
        return false;
    brv::FijarProgramaConversionPdf(ruta);
    return true;
}

} // namespace pruebas
