/*
 * Answers questions about one row of a company table by opening the table directly on
 * BaseDatosEmpresaAbierta, which must already be open, and seeking a key. TablaBuscada does the
 * opening, seeking and closing; the routines around it read encontrado and then take or change a
 * column of the row it stands on. CamposTabla alone needs no row and reads the table definition.
 * Exceptions derived from std::exception stop here and become a plain answer such as false or an
 * empty string.
 */
#include "core/ModClaves.h"

#include "core/AyudasDao.h"
#include "core/modFormatos.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"

namespace brv {

namespace {

// The table opened on the shared connection, an index made current and the
// key sought; closed when it goes out of scope.
struct TablaBuscada {
    dao::Recordset rs;
    bool encontrado = false;

    TablaBuscada(const QString& tabla, const QVariant& clave, int indice = 0)
    {
        rs = BaseDatosEmpresaAbierta.OpenRecordset(tabla, dao::dbOpenTable);
        rs.setIndex(indice);
        buscar(clave);
    }
    void buscar(const QVariant& clave)
    {
        // A seek uses the index current at that moment and overwrites encontrado, so the flag
        // describes the latest search only.
        rs.Seek(QStringLiteral("="), clave);
        encontrado = !rs.NoMatch();
    }
    ~TablaBuscada() { detalle::CerrarSinError(rs); }
    // Not copyable: two copies would both close the same recordset.
    TablaBuscada(const TablaBuscada&) = delete;
    TablaBuscada& operator=(const TablaBuscada&) = delete;
};

bool existe(const QString& tabla, const QVariant& clave, int indice)
{
    try {
        // The temporary closes the table once encontrado has been copied out. False therefore
        // means either no such row or an error already shown.
        return TablaBuscada(tabla, clave, indice).encontrado;
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
}

} // namespace

bool ExisteClave(const QString& tabla, const QVariant& clave) { return existe(tabla, clave, 0); }
bool ExisteClaveSegundoIndice(const QString& tabla, const QVariant& clave) { return existe(tabla, clave, 1); }

// With key 7 and a column holding Caja the answer is "Caja", or "7 - Caja" with conCodigo. Each
// branch assigns resultado in a single step, so an exception leaves it empty, and no error box
// appears.
QString LeerCampoTabla(const QString& tabla, const QVariant& clave, const QString& campo, bool conCodigo,
                       bool marcarFalta)
{
    QString resultado;
    try {
        TablaBuscada t(tabla, clave);
        const QString codigo = FormatearValor(clave);
        if (t.encontrado) {
            const QString valor = FormatearValor(t.rs(campo));
            resultado = conCodigo ? codigo + QStringLiteral(" - ") + valor : valor;
        } else {
            if (conCodigo)
                resultado = marcarFalta ? codigo + QStringLiteral(" - ") + kNoExiste : codigo;
            else if (marcarFalta)
                resultado = kNoExiste;
        }
    } catch (const std::exception&) {
    }
    return resultado;
}

bool GuardarCampoTabla(const QString& tabla, const QVariant& clave, const QString& campo, const QVariant& valor)
{
    try {
        TablaBuscada t(tabla, clave);
        if (!t.encontrado) {
            MostrarError(dao::errNoHayRegistroActual,
                         QStringLiteral("No existe en ") + tabla + QStringLiteral(" ningún registro con la clave ")
                             + FormatearValor(clave) + QStringLiteral("; no se guardó ") + campo);
            return false;
        }
        t.rs.Edit();
        try {
            t.rs.setValue(campo, valor);
            t.rs.Update();
        } catch (...) {
            // A failed setValue or Update can leave the edit pending; it is dropped before the
            // error goes on to the outer handler.
            if (t.rs.EditMode() != 0)
                t.rs.CancelUpdate();
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
}

QString BuscarReferenciaArticulo(const QString& codigo)
{
    try {
        TablaBuscada t(QStringLiteral("Articulos"), codigo);
        // The article's own reference wins over a supplier reference with the same text.
        if (t.encontrado)
            return codigo;
        // The index must change before the second seek, which then runs on the table already open.
        t.rs.setIndex(QStringLiteral("ART_ZRPRO"));
        t.buscar(codigo);
        if (t.encontrado)
            return FormatearValor(t.rs(QStringLiteral("Referencia")));
        return codigo;
    } catch (const std::exception& e) {
        MostrarError(e);
        return QString();
    }
}

QStringList CamposTabla(const QString& tabla)
{
    QStringList nombres;
    try {
        std::vector<dao::Field> campos = BaseDatosEmpresaAbierta.TableDefinition(tabla).Fields;
        // Sorts a local list; stable, so columns sharing an OrdinalPosition keep their relative
        // order.
        std::stable_sort(campos.begin(), campos.end(),
                         [](const dao::Field& a, const dao::Field& b) { return a.OrdinalPosition < b.OrdinalPosition; });
        for (const dao::Field& f : campos)
            nombres << f.Name;
    } catch (const std::exception& e) {
        MostrarError(e);
        nombres.clear();
    }
    return nombres;
}

} // namespace brv
