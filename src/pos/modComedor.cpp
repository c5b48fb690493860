/*
 * Reads salons and stations, gives each station a cell of its salon's grid, and moves, arranges
 * and saves those positions. The stations of all salons share one vector, and the helpers work on
 * indices into it, so its order decides which station wins a shared cell. Reading already repairs
 * missing, outside and repeated cells, but only in memory: the table changes when
 * GuardarPosiciones runs. Which stations are busy is a separate query that does not touch the
 * vector.
 */
#include "pos/modComedor.h"

#include "core/modFormatos.h"
#include "platform/dao/Dao.h"

#include <algorithm>

namespace brv {

namespace {

// Stations per row when a salon is arranged: seven, or the whole width when
// seven a row would not fit in the plan.
int columnasOrdenComedor(int cuantos)
{
    // Seven columns hold 7 * 8 = 56 stations in the usual rows; the 57th switches to 12 columns,
    // which needs only 5 rows.
    return cuantos <= 7 * kFilasComedor ? 7 : kColumnasComedor;
}

std::vector<int> puestosDelSalon(const std::vector<DatosPuesto>& puestos, qint32 salon)
{
    std::vector<int> r;
    for (int i = 0; i < int(puestos.size()); ++i)
        if (puestos[i].Salon == salon)
            r.push_back(i);
    return r;
}

bool dentroComedor(int columna, int fila, int filas)
{
    return columna >= 0 && columna < kColumnasComedor && fila >= 0 && fila < filas;
}

QString textoComedor(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString DatosSalon::texto() const
{
    return FormatearValor(Codigo) + QStringLiteral(" - ") + Nombre;
}

std::vector<DatosSalon> LeerSalones(dao::Database& bd)
{
    std::vector<DatosSalon> r;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Codigo], [Nombre] FROM [Salones]"), {},
                                         dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.value(0).toInt(), textoComedor(rs.value(1))});
    rs.Close();
    return r;
}

std::vector<DatosPuesto> LeerPuestos(dao::Database& bd)
{
    std::vector<DatosPuesto> r;
    // A station never placed has no column or row: it is given a cell below.
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Codigo], [Nombre], [Salon], [Horizontal], [Vertical], [Archivo Imagen], "
                       "[Archivo Imagen Ocupado] FROM [Puestos]"),
        {}, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        DatosPuesto p;
        p.Codigo = rs.value(0).toInt();
        p.Nombre = textoComedor(rs.value(1));
        p.Salon = rs.value(2).toInt();
        // 0 is a real column, so NULL becomes -1, which the bounds check in UbicarPuestos turns
        // away.
        p.Horizontal = rs.value(3).isNull() ? -1 : rs.value(3).toInt();
        p.Vertical = rs.value(4).isNull() ? -1 : rs.value(4).toInt();
        p.ArchivoImagen = textoComedor(rs.value(5));
        p.ArchivoImagenOcupado = textoComedor(rs.value(6));
        p.TextoPuesto = FormatearValor(p.Codigo) + QStringLiteral(" - ") + FormatearValor(p.Nombre);
        r.push_back(p);
    }
    rs.Close();
    // Cells are settled only after the whole read, since a clash shows only against the other
    // stations of the same salon.
    std::vector<qint32> salones;
    for (const DatosPuesto& p : r)
        if (std::find(salones.begin(), salones.end(), p.Salon) == salones.end())
            salones.push_back(p.Salon);
    for (qint32 s : salones)
        UbicarPuestos(r, s);
    return r;
}

int FilasComedor(const std::vector<DatosPuesto>& puestos, qint32 salon)
{
    const int cuantos = int(puestosDelSalon(puestos, salon).size());
    // Division rounded up: 96 stations still fit 8 rows, while 100 give (100 + 11) / 12 = 9. The
    // plan therefore has at least as many cells as the salon has stations.
    return std::max(kFilasComedor, (cuantos + kColumnasComedor - 1) / kColumnasComedor);
}

void UbicarPuestos(std::vector<DatosPuesto>& puestos, qint32 salon)
{
    const int filas = FilasComedor(puestos, salon);
    std::vector<bool> ocupada(size_t(filas * kColumnasComedor), false);
    std::vector<int> sinCelda;
    for (int i : puestosDelSalon(puestos, salon)) {
        const DatosPuesto& p = puestos[i];
        const int celda = p.Vertical * kColumnasComedor + p.Horizontal;
        // The bounds test must come first: with -1 in a coordinate, celda may be negative or point
        // at a cell of another row.
        if (dentroComedor(p.Horizontal, p.Vertical, filas) && !ocupada[size_t(celda)])
            ocupada[size_t(celda)] = true;
        else
            sinCelda.push_back(i);
    }
    // A second pass, so that a station without a cell cannot take one that a later station validly
    // holds. The search needs no end check because FilasComedor leaves a cell for each station.
    // Cell 14 becomes column 2, row 1.
    size_t libre = 0;
    for (int i : sinCelda) {
        while (ocupada[libre])
            ++libre;
        ocupada[libre] = true;
        puestos[i].Horizontal = int(libre) % kColumnasComedor;
        puestos[i].Vertical = int(libre) / kColumnasComedor;
    }
}

int PuestoEnCelda(const std::vector<DatosPuesto>& puestos, qint32 salon, int columna, int fila)
{
    for (int i : puestosDelSalon(puestos, salon))
        if (puestos[i].Horizontal == columna && puestos[i].Vertical == fila)
            return i;
    return -1;
}

bool SoltarPuesto(std::vector<DatosPuesto>& puestos, int indice, int columna, int fila, int filas)
{
    if (indice < 0 || indice >= int(puestos.size()) || !dentroComedor(columna, fila, filas))
        return false;
    DatosPuesto& p = puestos[size_t(indice)];
    // The station itself is among those searched, so dropping it where it already stands also
    // answers false and changes nothing.
    const int otro = PuestoEnCelda(puestos, p.Salon, columna, fila);
    if (otro != -1)
        return false; // taken by another station, or the station's own cell
    p.Horizontal = columna;
    p.Vertical = fila;
    return true;
}

void OrdenarPuestos(std::vector<DatosPuesto>& puestos, qint32 salon)
{
    const std::vector<int> delSalon = puestosDelSalon(puestos, salon);
    const int columnas = columnasOrdenComedor(int(delSalon.size()));
    int n = 0;
    for (int i : delSalon) {
        // Counts only this salon's stations, so the rows have no gaps. In rows of seven, the ninth
        // station (n = 8) lands in column 1, row 1.
        puestos[i].Horizontal = n % columnas;
        puestos[i].Vertical = n / columnas;
        ++n;
    }
}

QSet<qint32> PuestosOcupados(dao::Database& bd)
{
    QSet<qint32> r;
    // DISTINCT gives one row for a station with several parked tickets; tickets on station 0 are
    // left out.
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT DISTINCT [Puesto] FROM [Cabecera Tickets de Venta] "
                       "WHERE [Aplazado]=True AND [Facturado]=False AND [Puesto]<>0"),
        {}, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        r.insert(rs.value(0).toInt());
    rs.Close();
    return r;
}

void GuardarPosiciones(dao::Database& bd, const std::vector<DatosPuesto>& puestos)
{
    // One transaction for the whole vector, so a failure halfway cannot leave two stations stored
    // in the same cell, one moved and the other not.
    bd.Transaccion([&] {
        for (const DatosPuesto& p : puestos)
            bd.Execute(QStringLiteral("UPDATE [Puestos] SET [Horizontal]=?, [Vertical]=? WHERE [Codigo]=?"),
                       {p.Horizontal, p.Vertical, p.Codigo});
    });
}

} // namespace brv
