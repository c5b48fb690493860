#include "ui/HistorialFichero.h"

#include "core/modFormatos.h"

#include <algorithm>
#include <map>

namespace brv {

namespace {

// The figure a statistics row or a monthly column takes from one document.
double CifraDocumento(const DocumentoHistorial& doc, int clase, int valor, const std::vector<int>& masClases)
{
    if (doc.clase != clase && std::find(masClases.begin(), masClases.end(), doc.clase) == masClases.end())
        return 0;
    if (valor < 0)
        return 1;
    return size_t(valor) < doc.valores.size() ? doc.valores[size_t(valor)] : 0.0;
}

} // namespace

std::vector<double> CalcularEstadisticasHistorial(const DescripcionHistorial& d,
                                                  const std::vector<EmpresaRecorrida>& empresas,
                                                  const FiltroHistorial& filtro)
{
    if (d.calcularEstadisticas)
        return d.calcularEstadisticas(empresas, filtro);
    // Every pass adds up: the figures cover every company read.
    std::vector<double> r(d.estadisticas.size(), 0.0);
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida&) {
        for (size_t k = 0; k < d.clases.size(); ++k)
            for (DocumentoHistorial& doc : d.clases[k].leer(bd, filtro)) {
                doc.clase = int(k); // each document is its kind's, whatever its reader left
                for (size_t i = 0; i < d.estadisticas.size(); ++i)
                    r[i] += CifraDocumento(doc, d.estadisticas[i].clase, d.estadisticas[i].valor,
                                           d.estadisticas[i].masClases);
            }
    });
    return r;
}

std::vector<double> AcumuladosHistorial::media() const
{
    std::vector<double> m(suma.size(), 0.0);
    if (meses.empty())
        return m;
    for (size_t c = 0; c < suma.size(); ++c)
        m[c] = suma[c] / double(meses.size());
    return m;
}

std::vector<double> AcumuladosHistorial::columna(size_t c) const
{
    std::vector<double> r;
    r.reserve(valores.size());
    for (const auto& mes : valores)
        r.push_back(c < mes.size() ? mes[c] : 0.0);
    return r;
}

AcumuladosHistorial CalcularAcumuladosHistorial(const DescripcionHistorial& d,
                                                const std::vector<EmpresaRecorrida>& empresas,
                                                const QVariant& codigo, const QDate& hoy)
{
    // Each kind is read once per company up to the end of the current month
    // and every document placed in its month.
    FiltroHistorial f;
    f.codigo = codigo;
    f.hasta = QDate(hoy.year(), hoy.month(), hoy.daysInMonth());
    QDate inicio = hoy;
    const size_t columnas = d.acumulados.size();
    std::map<int, std::vector<double>> porMes; // year*12 + month-1
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida&) {
        for (size_t kc = 0; kc < d.clases.size(); ++kc) {
            const ClaseHistorial& c = d.clases[kc];
            for (DocumentoHistorial& doc : c.leer(bd, f)) {
                doc.clase = int(kc); // each document is its kind's, whatever its reader left
                if (!doc.fecha.isValid())
                    continue; // a document without a date belongs to no month
                if (c.abreMes && doc.fecha < inicio)
                    inicio = doc.fecha;
                auto& mes = porMes[doc.fecha.year() * 12 + doc.fecha.month() - 1];
                mes.resize(columnas, 0.0);
                for (size_t k = 0; k < columnas; ++k)
                    mes[k] += CifraDocumento(doc, d.acumulados[k].clase, d.acumulados[k].valor, d.acumulados[k].masClases);
            }
        }
    });
    AcumuladosHistorial r;
    r.meses = MesesHistorial(inicio, hoy);
    r.suma.assign(columnas, 0.0);
    for (const MesHistorial& m : r.meses) {
        std::vector<double> v(columnas, 0.0);
        if (auto it = porMes.find(m.anio * 12 + m.mes - 1); it != porMes.end())
            v = it->second;
        for (size_t k = 0; k < columnas; ++k)
            r.suma[k] += v[k];
        r.valores.push_back(std::move(v));
    }
    return r;
}

ListaDocumentosHistorial CalcularDocumentosHistorial(const DescripcionHistorial& d,
                                                     const std::vector<EmpresaRecorrida>& empresas,
                                                     const FiltroHistorial& filtro, int clase)
{
    ListaDocumentosHistorial r;
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida& e) {
        for (size_t k = 0; k < d.clases.size(); ++k) {
            if (clase >= 0 && int(k) != clase)
                continue;
            std::vector<DocumentoHistorial> leidos = d.clases[k].leer(bd, filtro);
            // Room for this kind at once, growing by doubling so that the
            // rows already listed move only now and then.
            if (r.filas.capacity() < r.filas.size() + leidos.size())
                r.filas.reserve(std::max(r.filas.size() + leidos.size(), 2 * r.filas.capacity()));
            for (DocumentoHistorial& doc : leidos) {
                doc.clase = int(k);
                r.filas.push_back({std::move(doc), e});
            }
        }
    });
    std::vector<const FilaDocumentoHistorial*> todas;
    todas.reserve(r.filas.size());
    for (const FilaDocumentoHistorial& f : r.filas)
        todas.push_back(&f);
    r.cifra = CifraDeFilasHistorial(d, todas, clase < 0);
    r.suma = SumaDocumentosDeFilas(d, todas);
    return r;
}

double CifraDeFilasHistorial(const DescripcionHistorial& d, const std::vector<const FilaDocumentoHistorial*>& filas,
                             bool todas, bool seleccion)
{
    double s = 0;
    for (const FilaDocumentoHistorial* f : filas) {
        if (!f || f->documento.clase < 0 || size_t(f->documento.clase) >= d.clases.size())
            continue;
        const ClaseHistorial& c = d.clases[size_t(f->documento.clase)];
        const auto& v = f->documento.valores;
        const int cual = seleccion && c.valorSeleccion >= 0 ? c.valorSeleccion : c.valorCifra;
        const double valor = size_t(cual) < v.size() ? v[size_t(cual)] : 0.0;
        s += todas ? c.signo * valor : valor;
    }
    return s;
}

double SumaDocumentosDeFilas(const DescripcionHistorial& d, const std::vector<const FilaDocumentoHistorial*>& filas)
{
    if (!d.sumaDocumentos)
        return 0;
    const SumaDocumentosHistorial& s = *d.sumaDocumentos;
    double r = 0;
    for (const FilaDocumentoHistorial* f : filas)
        if (f && f->documento.clase == s.clase && size_t(s.valor) < f->documento.valores.size())
            r += Redondear(f->documento.valores[size_t(s.valor)], s.decimales);
    return r;
}

AperturaHistorial ComoAbrirDocumento(const DescripcionHistorial& d, const FilaDocumentoHistorial* fila)
{
    if (!fila || fila->documento.clase < 0 || size_t(fila->documento.clase) >= d.clases.size()
        || d.clases[size_t(fila->documento.clase)].ventana.isEmpty())
        return AperturaHistorial::Ninguna;
    return fila->empresa.abierta ? AperturaHistorial::Abrir : AperturaHistorial::OtraEmpresa;
}

QString AvisoOtraEmpresa(const FilaDocumentoHistorial& fila)
{
    return QStringLiteral("El documento nº %1 es de la empresa %2. Abra esa empresa para verlo.")
        .arg(fila.documento.numero)
        .arg(fila.empresa.descripcion);
}

} // namespace brv
