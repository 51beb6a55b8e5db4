/*
 * Collects x values, series, markers and legend entries, then turns them into one SVG string.
 * Render is const and works everything out afresh from the stored data, so the Set and Add calls
 * can come in any order before it. It first fixes the value ranges, from which two lambdas map
 * data to pixels, and then appends the elements back to front: background, grid, frame, lines,
 * markers, legend. SVG paints in document order, so moving a block changes what covers what.
 */
#include "game/debug/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

SvgChart::SvgChart(std::string title, std::string xLabel, std::string yLabel)
    : m_title(std::move(title)), m_xLabel(std::move(xLabel)), m_yLabel(std::move(yLabel)) {}

void SvgChart::AddMarkerLegend(std::string letter, std::string color, std::string meaning) {
    // The legend reuses Marker: the index 0 is a filler that Render does not read for these
    // entries, and the meaning travels in the title field.
    m_legend.push_back({0, std::move(letter), std::move(color), std::move(meaning)});
}

double SvgChart::TickStep(double span, int ticks) {
    // Written as a negation so that a NaN span also ends here, before the logarithm.
    if (!(span > 0.0) || ticks < 1)
        return 1.0;
    // A span of 23 over 5 ticks gives raw 4.6 and power 1, so factor 5 is the first to reach it
    // and the step is 5.
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= raw)
            return factor * power;
    // Reached when raw is above 5 times its power: a span of 40 over 5 ticks gives raw 8 and a
    // step of 10.
    return 10.0 * power;
}

std::string SvgChart::Escape(const std::string& text) {
    std::string out;
    // A single pass over the input, so the ampersands of the entities written here are not escaped
    // again.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string SvgChart::Render(int width, int height) const {
    const double left = 90, right = 30, top = 60, bottom = 90;
    const double plotW = width - left - right, plotH = height - top - bottom;
    double xMin = m_x.empty() ? 0.0 : *std::min_element(m_x.begin(), m_x.end());
    double xMax = m_x.empty() ? 1.0 : *std::max_element(m_x.begin(), m_x.end());
    // With a single x value, or only equal ones, the range would be zero and px would divide by
    // it.
    if (xMax <= xMin)
        xMax = xMin + 1.0;
    double yMax = 0.0;
    for (const Series& series : m_series)
        for (double v : series.values)
            yMax = std::max(yMax, v);
    const double yStep = TickStep(yMax > 0.0 ? yMax : 1.0, 5);
    // Rounds the axis up to a whole number of steps, so a largest value of 23 with step 5 gives
    // 25. The lower bound of one step keeps yMax above zero for py when there is no data.
    yMax = std::max(yStep, std::ceil(yMax / yStep) * yStep);
    auto px = [&](double x) { return left + (x - xMin) / (xMax - xMin) * plotW; };
    // SVG y grows downward, so the value is subtracted from the bottom edge of the plot.
    auto py = [&](double y) { return top + plotH - y / yMax * plotH; };

    std::string svg = fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
                                  "viewBox=\"0 0 {0} {1}\" font-family=\"sans-serif\" font-size=\"13\">\n",
                                  width, height);
    svg += fmt::format("<rect width=\"{}\" height=\"{}\" fill=\"#ffffff\"/>\n", width, height);
    svg += fmt::format("<text x=\"{}\" y=\"28\" font-size=\"18\" text-anchor=\"middle\">{}</text>\n",
                       width / 2, Escape(m_title));
    // Grid and y ticks.
    for (double y = 0.0; y <= yMax + yStep * 0.5; y += yStep) {
        svg += fmt::format(
            "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#e5e5e5\"/>\n", left,
            py(y), left + plotW, py(y));
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\">{}</text>\n", left - 8,
                           py(y) + 4, fmt::format("{:.0f}", y));
    }
    // Labels start at the first multiple of the step that is not below xMin: with xMin 3 and step
    // 5 the first one is 5.
    const double xStep = TickStep(xMax - xMin, 10);
    for (double x = std::ceil(xMin / xStep) * xStep; x <= xMax + 1e-9; x += xStep)
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">{:.0f}</text>\n", px(x),
                           top + plotH + 18, x);
    svg +=
        fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#888888\"/>\n",
                    left, top, plotW, plotH);
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">{}</text>\n", left + plotW / 2,
                       top + plotH + 40, Escape(m_xLabel));
    svg +=
        fmt::format("<text x=\"20\" y=\"{:.1f}\" text-anchor=\"middle\" transform=\"rotate(-90 20 {:.1f})\">"
                    "{}</text>\n",
                    top + plotH / 2, top + plotH / 2, Escape(m_yLabel));
    // Series.
    for (const Series& series : m_series) {
        std::string points;
        // Stops at the shorter of the two lists, so a series may have fewer values than there are
        // x values.
        for (size_t i = 0; i < series.values.size() && i < m_x.size(); ++i)
            points +=
                fmt::format("{}{:.1f},{:.1f}", points.empty() ? "" : " ", px(m_x[i]), py(series.values[i]));
        svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n",
                           series.color, points);
    }
    // Markers, stacked upward when several share an x value.
    std::vector<int> stacked(m_x.size(), 0);
    for (const Marker& marker : m_markers) {
        if (marker.index >= m_x.size())
            continue;
        const double cx = px(m_x[marker.index]);
        // The count for this x value goes up as it is read: the first marker sits at y 72, the
        // second at 90.
        const double cy = top + 12 + 18.0 * stacked[marker.index]++;
        svg +=
            fmt::format("<g><title>{}</title><line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" "
                        "stroke=\"{}\" stroke-dasharray=\"2,3\"/>"
                        "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"8\" fill=\"{}\"/>"
                        "<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"10\" fill=\"#ffffff\" "
                        "text-anchor=\"middle\">{}</text></g>\n",
                        Escape(marker.title), cx, cy, cx, top + plotH, marker.color, cx, cy, marker.color, cx,
                        cy + 3.5, Escape(marker.letter));
    }
    // Legend: series, then marker letters.
    double lx = left;
    const double ly = height - 22.0;
    for (const Series& series : m_series) {
        svg += fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" "
                           "stroke-width=\"3\"/><text x=\"{:.1f}\" y=\"{:.1f}\">{}</text>\n",
                           lx, ly - 4, lx + 24, ly - 4, series.color, lx + 30, ly, Escape(series.name));
        // Text width is estimated at 7.5 units per byte: a name of 8 bytes moves the next entry by
        // 100.
        lx += 40 + 7.5 * static_cast<double>(series.name.size());
    }
    for (const Marker& entry : m_legend) {
        svg += fmt::format(
            "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"8\" fill=\"{}\"/><text x=\"{:.1f}\" y=\"{:.1f}\" "
            "font-size=\"10\" fill=\"#ffffff\" text-anchor=\"middle\">{}</text>"
            "<text x=\"{:.1f}\" y=\"{:.1f}\">{}</text>\n",
            lx + 8, ly - 4, entry.color, lx + 8, ly - 0.5, Escape(entry.letter), lx + 22, ly,
            Escape(entry.title));
        lx += 36 + 7.5 * static_cast<double>(entry.title.size());
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace game
