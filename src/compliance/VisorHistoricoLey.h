#pragma once
// One document snapshot made ready to show, without the window: the header
// texts by box number, the lines as the lines grid shows them, and the
// totals recomputed from the snapshot's lines by the program's one totals
// engine (the stored TotalDocumento is not used), with every VAT rate,
// 0 % included, keeping a row of its own in the tax-base grid.

#include "core/ListaImprimible.h"
#include "printing/modImportes.h" // TextoImpuesto
#include "printing/modTotales.h"

#include <QMap>
#include <QString>

namespace dao {
class Database;
}

namespace brv {

// The header as the snapshot stored it, read once into typed values.
struct CabeceraInstantanea {
    qint32 ID = 0;
    QString TipoDocumento;
    qint32 Numero = 0;
    QVariant fecha;
    qint32 ClienteProveedor = 0;
    QString Observaciones;
    qint32 Representante = 0;
    double comision = 0;
    QString AplicarComision;
    qint32 FormaDePago = 0;
    bool Facturado = false;
    QString Documento;
    QVariant FechaCaducidad;
    QString RealizadoPor, Notas, Transportista, TipoPortes;
    QString RazonSocial, Telefono, Domicilio, Poblacion, Provincia, Pais;
    qint32 CodigoPostal = 0;
    double DescuentoPP = 0, Gastos = 0, Portes = 0;
    int Moneda = 0;
};

struct LineaInstantanea {
    qint32 Linea = 0;
    QString Articulo, Descripcion, Talla, Color;
    double Coste = 0, Cantidad = 0, Precio = 0, Descuento = 0, IVA = 0, RE = 0;
};

// Everything the viewer shows.
struct VisorHistorico {
    bool encontrado = false;
    CabeceraInstantanea cabecera;
    std::vector<LineaInstantanea> lineas;
    TotalesDocumento totales;

    QString lblDocmento;               // the kind's short name above the number
    QMap<int, QString> bdCampo;        // header boxes by their number
    QMap<int, QString> etiNombre;      // names beside the codes 4, 6 and 8
    QString comAplicar;
    bool chkFacturado = false;
    int comPortes = 1;                 // 0 "Debidos", 1 "Pagados"
    ListaImprimible gridArticulos;     // row i holds the line numbered i + 1
    ListaImprimible gridBases;         // one row per VAT rate, then unmatched surcharges
    QMap<int, QString> etiImportes;    // 1 gross … 8 TOTAL
};

// The short name of a kind above the snapshot's number.
QString EtiquetaDocumento(const QString& tipoDocumento);

// Reads the snapshot `id` on `bd` and lays it out. A snapshot that is not
// there gives encontrado false and the empty grids with their columns. A
// failed read is thrown.
VisorHistorico LeerVisorHistorico(dao::Database& bd, qint32 id, const AjustesImportes& ajustes);

} // namespace brv
