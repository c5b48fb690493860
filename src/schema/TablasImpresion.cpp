// The print formats: one row per format and one row per printed element of
// a format. The template holds them at their current form, so the upgrade
// steps that add the QR columns and widen the kind and the element text find
// nothing left to do on a new company.

#include "schema/Esquema.h"

namespace brv::esquema {

std::vector<dao::TableDef> TablasFormatosImpresion()
{
    const QString vacio = QStringLiteral("\"\"");
    return {
        Tabla(QStringLiteral("Formatos Impresion Documentos"),
              {
                  Largo(QStringLiteral("Codigo")),
                  Texto(QStringLiteral("Descripcion"), 40),
                  ConDefecto(Texto(QStringLiteral("Fichero"), 250), vacio),
                  Simple(QStringLiteral("Ancho")),
                  Simple(QStringLiteral("Alto")),
                  Simple(QStringLiteral("Alto Cabecera")),
                  Simple(QStringLiteral("Alto Pie")),
                  Texto(QStringLiteral("Archivo Imagen"), 100),
                  Simple(QStringLiteral("Horizontal Imagen")),
                  Simple(QStringLiteral("Vertical Imagen")),
                  SiNo(QStringLiteral("Pagina Predeterminada")),
                  SiNo(QStringLiteral("Ticket")),
                  SiNo(QStringLiteral("Detalle")),
                  Entero(QStringLiteral("Longitud Descripcion")),
                  SiNo(QStringLiteral("urlQr")),
                  // 32-bit, as the step that adds it to older companies makes it.
                  Largo(QStringLiteral("urlQrCorte")),
                  Simple(QStringLiteral("urlQrSize")),
                  Simple(QStringLiteral("urlQrmargen")),
              },
              {Clave(QStringLiteral("Codigo"), {QStringLiteral("Codigo")})}),
        Tabla(QStringLiteral("Campos Impresion Documentos"),
              {
                  Largo(QStringLiteral("Codigo")),
                  Texto(QStringLiteral("Ubicacion"), 10),
                  Largo(QStringLiteral("Linea")),
                  Texto(QStringLiteral("Campo"), 25),
                  ConDefecto(Texto(QStringLiteral("Texto"), 255), vacio),
                  Simple(QStringLiteral("Horizontal")),
                  Simple(QStringLiteral("Vertical")),
                  Texto(QStringLiteral("Alineacion"), 10),
                  Texto(QStringLiteral("Fuente"), 25),
                  Byte(QStringLiteral("Tamaño")),
                  SiNo(QStringLiteral("Negrita")),
                  SiNo(QStringLiteral("Cursiva")),
                  SiNo(QStringLiteral("Subrayado")),
                  Simple(QStringLiteral("FinHorizontal")),
                  Simple(QStringLiteral("FinVertical")),
                  Texto(QStringLiteral("Color"), 20),
              },
              // An element's place: within one format and section each line is used once.
              {Clave(QStringLiteral("CID_COD"),
                      {QStringLiteral("Codigo"), QStringLiteral("Ubicacion"), QStringLiteral("Linea")})}),
    };
}

} // namespace brv::esquema
