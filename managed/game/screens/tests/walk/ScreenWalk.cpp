#include "managed/game/screens/tests/walk/ScreenWalk.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace screenwalk
{
namespace
{
using Path = std::vector<std::string>;

struct VisitControl
{
    std::string id;
    std::string label;
};

struct VisitFault
{
    std::string where;
    std::string kind;
    std::string detail;
};

// What one walker run reached: its report, or why there is none.
struct Visit
{
    std::string screen;
    bool quit = false;
    int taps = 0;
    std::vector<VisitControl> controls;
    std::vector<VisitFault> faults;
    std::string failure;
    // The visit that presses the last control on, when the walker went on to it: its report's second part.
    std::vector<Visit> pressedOn;

    bool Has(const std::string& id) const
    {
        return std::any_of(controls.begin(), controls.end(), [&](const VisitControl& c) { return c.id == id; });
    }
};

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

Visit ReadReport(const std::string& path)
{
    Visit visit;
    std::ifstream in(path);
    if (!in)
    {
        visit.failure = "the walker wrote no report";
        return visit;
    }
    for (std::string line; std::getline(in, line);)
    {
        const std::vector<std::string> fields = Fields(line);
        if (fields.empty())
            continue;
        if (fields[0] == "screen" && fields.size() > 1)
            visit.screen = fields[1];
        else if (fields[0] == "taps" && fields.size() > 1)
            visit.taps = std::atoi(fields[1].c_str());
        else if (fields[0] == "quit")
            visit.quit = true;
        else if (fields[0] == "control" && fields.size() > 2)
            visit.controls.push_back({fields[1], fields[2]});
        else if (fields[0] == "fault" && fields.size() > 3)
            visit.faults.push_back({fields[1], fields[2], fields[3]});
    }
    return visit;
}

std::string Tail(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

class Runner
{
public:
    explicit Runner(const WalkOptions& options) : m_Options(options)
    {
        char folder[] = "/tmp/tessaly-walk-XXXXXX";
        if (mkdtemp(folder) != nullptr)
            m_Folder = folder;
    }
    ~Runner()
    {
        std::error_code ignored;
        if (!m_Folder.empty())
            std::filesystem::remove_all(m_Folder, ignored);
    }
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Each path's visit, as many at once as the options let run.
    std::vector<Visit> Run(const std::vector<Path>& paths)
    {
        std::vector<Visit> visits(paths.size());
        std::map<pid_t, size_t> running;
        size_t next = 0;
        while (next < paths.size() || !running.empty())
        {
            while (next < paths.size() && static_cast<int>(running.size()) < std::max(1, m_Options.jobs))
            {
                const pid_t child = Start(paths[next], next);
                if (child > 0)
                    running[child] = next;
                else
                    visits[next].failure = "the walker did not start";
                next++;
            }
            if (running.empty())
                continue;
            int status = 0;
            const pid_t done = waitpid(-1, &status, 0);
            const auto found = running.find(done);
            if (found == running.end())
                continue;
            const size_t index = found->second;
            running.erase(found);
            visits[index] = ReadReport(ReportPath(index));
            if (std::filesystem::exists(ReportPath(index) + "+"))
                visits[index].pressedOn.push_back(ReadReport(ReportPath(index) + "+"));
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                visits[index].failure =
                    "the walker failed (status " + std::to_string(status) + "):\n" + Tail(LogPath(index));
        }
        m_Round++;
        return visits;
    }

private:
    std::string ReportPath(size_t index) const
    {
        return m_Folder + "/" + std::to_string(m_Round) + "-" + std::to_string(index) + ".report";
    }
    std::string LogPath(size_t index) const
    {
        return m_Folder + "/" + std::to_string(m_Round) + "-" + std::to_string(index) + ".log";
    }

    pid_t Start(const Path& path, size_t index)
    {
        std::string taps;
        for (const std::string& step : path)
            taps += step + "\n";
        std::vector<std::string> settings = {"TESSALY_WALK_BUNDLE=" + m_Options.bundle,
                                             "TESSALY_WALK_SCENE=" + m_Options.scene, "TESSALY_WALK_TAPS=" + taps,
                                             "TESSALY_WALK_REPORT=" + ReportPath(index),
                                             "TESSALY_WALK_STAGE=" + m_Options.stage};
        std::vector<char*> environment;
        for (std::string& setting : settings)
            environment.push_back(setting.data());
        // The walker is a test binary of one test: the filter, shards and repeats meant for the walk's own tests
        // would leave it running none or running it again.
        for (char** entry = environ; *entry != nullptr; entry++)
        {
            const std::string setting(*entry);
            if (setting.rfind("TESSALY_WALK_", 0) != 0 && setting.rfind("GTEST_", 0) != 0)
                environment.push_back(*entry);
        }
        environment.push_back(nullptr);
        std::string program = m_Options.walker;
        std::string brief = "--gtest_brief=1";
        char* arguments[] = {program.data(), brief.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = LogPath(index);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t child = 0;
        const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data());
        posix_spawn_file_actions_destroy(&actions);
        return error == 0 ? child : -1;
    }

    const WalkOptions& m_Options;
    std::string m_Folder;
    int m_Round = 0;
};

std::string Pressed(const std::string& id)
{
    return id + "+";
}

// Whether the screen's labels, the list at the end of its name, hold the label.
bool ShowsLabel(const std::string& screen, const std::string& label)
{
    const size_t open = screen.find(" [");
    if (open == std::string::npos || screen.back() != ']')
        return false;
    std::istringstream in(screen.substr(open + 2, screen.size() - open - 3));
    for (std::string each; std::getline(in, each, ',');)
    {
        if (each.rfind(' ', 0) == 0)
            each.erase(0, 1);
        if (each == label)
            return true;
    }
    return false;
}

// A screen's name is "Scene: Panel, Panel (state) [labels]", or "Scene [labels]" while no panel is open; a region
// is "Scene" or "Scene/Panel", either with " [label]" after it.
bool InRegion(const std::string& screen, const std::string& labelled)
{
    std::string region = labelled;
    const size_t label = region.find(" [");
    if (label != std::string::npos && region.back() == ']')
    {
        if (!ShowsLabel(screen, region.substr(label + 2, region.size() - label - 3)))
            return false;
        region.erase(label);
    }
    const size_t slash = region.find('/');
    const std::string scene = region.substr(0, slash);
    if (screen.compare(0, scene.size(), scene) != 0)
        return false;
    const std::string rest = screen.substr(scene.size());
    if (!rest.empty() && rest[0] != ':' && rest[0] != ' ')
        return false;
    if (slash == std::string::npos)
        return true;
    if (rest.rfind(": ", 0) != 0)
        return false;
    const std::string panels = rest.substr(2, std::min(rest.find(" ("), rest.find(" [")) - 2);
    std::istringstream in(panels);
    for (std::string panel; std::getline(in, panel, ',');)
    {
        if (panel.rfind(' ', 0) == 0)
            panel.erase(0, 1);
        if (panel == region.substr(slash + 1))
            return true;
    }
    return false;
}

bool InAny(const std::string& screen, const std::vector<std::string>& regions)
{
    return std::any_of(regions.begin(), regions.end(),
                       [&](const std::string& region) { return InRegion(screen, region); });
}

class Walker
{
public:
    explicit Walker(const WalkOptions& options) : m_Options(options), m_Runner(options) {}

    Walk Run()
    {
        std::vector<int> level = m_Options.after != nullptr ? Entries(*m_Options.after) : First();
        while (!level.empty())
        {
            struct Pending
            {
                int from;
                VisitControl control;
                Path path;
            };
            std::vector<Pending> pending;
            for (int screen : level)
            {
                for (const VisitControl& control : m_Controls[screen])
                {
                    Path path = m_Walk.paths[screen];
                    path.push_back(control.id);
                    pending.push_back({screen, control, path});
                }
            }
            std::vector<Path> paths;
            for (const Pending& visit : pending)
                paths.push_back(visit.path);
            std::vector<Visit> visits = m_Runner.Run(paths);
            // A tap that left the screen as it was, its control still there, is pressed on. The walker went on
            // to that visit wherever the tap changed the picture; where it changed nothing, pressing on taps
            // once, and that visit is the first.
            for (size_t i = 0; i < visits.size(); i++)
            {
                Visit& visit = visits[i];
                if (!visit.failure.empty() || visit.quit || visit.screen != m_Walk.screens[pending[i].from] ||
                    !visit.Has(pending[i].control.id))
                    continue;
                pending[i].path.back() = Pressed(pending[i].control.id);
                if (visit.pressedOn.empty())
                    continue;
                // The first tap's faults stay reported; the presses add theirs.
                Visit merged = visit.pressedOn[0];
                merged.faults.insert(merged.faults.begin(), visit.faults.begin(), visit.faults.end());
                visit = merged;
            }
            std::vector<int> next;
            for (size_t i = 0; i < visits.size(); i++)
            {
                const Pending& visit = pending[i];
                const std::string from = m_Walk.screens[visit.from];
                if (!Usable(visits[i], from, visit.control.label))
                    continue;
                if (m_Through.count(visit.from) != 0)
                {
                    Enter(visits[i], visit.path, next);
                    continue;
                }
                WalkEdge edge{visit.from, -1, visit.control.id, visit.control.label, std::max(1, visits[i].taps)};
                if (!visits[i].quit)
                {
                    const auto known = m_Index.find(visits[i].screen);
                    if (known != m_Index.end())
                        edge.to = known->second;
                    else
                    {
                        edge.to = Add(visits[i], visit.path, visit.from, visit.control.label);
                        if (Walked(edge.to))
                            next.push_back(edge.to);
                        continue;
                    }
                }
                Report(visits[i], from, visit.control.label);
                m_Walk.edges.push_back(edge);
            }
            level = next;
        }
        for (size_t screen = 0; screen < m_Walk.screens.size(); screen++)
        {
            if (!Walked(static_cast<int>(screen)))
                continue;
            const bool leaves = std::any_of(m_Walk.edges.begin(), m_Walk.edges.end(),
                                            [&](const WalkEdge& edge)
                                            { return edge.from == static_cast<int>(screen) && edge.to != edge.from; });
            if (!leaves)
                m_Walk.faults.push_back({m_Walk.screens[screen], "-", kDeadEnd,
                                         "no control leads elsewhere and none quits the application"});
        }
        return m_Walk;
    }

private:
    bool Walks(const std::string& screen) const
    {
        return (m_Options.within.empty() || InAny(screen, m_Options.within)) && !InAny(screen, m_Options.besides);
    }
    bool Walked(int screen) const { return m_Walk.walked[screen]; }

    std::vector<int> First()
    {
        const std::vector<Visit> first = m_Runner.Run({Path{}});
        if (!Usable(first[0], "the first screen", "-"))
            return {};
        return {Add(first[0], Path{}, -1, "on arrival")};
    }

    // The screens the earlier walk reached within this walk's regions and did not walk on, each reached again by
    // the taps that reached it there.
    std::vector<int> Entries(const Walk& after)
    {
        std::vector<std::string> screens;
        std::vector<Path> paths;
        for (size_t i = 0; i < after.screens.size(); i++)
        {
            if (!after.walked[i] && (Walks(after.screens[i]) || InAny(after.screens[i], m_Options.through)))
            {
                screens.push_back(after.screens[i]);
                paths.push_back(after.paths[i]);
            }
        }
        std::vector<Visit> visits = m_Runner.Run(paths);
        std::vector<int> level;
        for (size_t i = 0; i < visits.size(); i++)
        {
            if (!Usable(visits[i], screens[i], "-"))
                continue;
            if (visits[i].screen != screens[i])
            {
                m_Walk.faults.push_back(
                    {screens[i], "-", kWalkerFailure, "the taps that reached it reach " + visits[i].screen});
                continue;
            }
            // The earlier walk reported what the taps that reached it did and what it shows.
            visits[i].faults.clear();
            const int entry = Add(visits[i], paths[i], -1, "on arrival");
            if (!Walked(entry))
                m_Through.insert(entry);
            level.push_back(entry);
        }
        return level;
    }

    // A screen a tap on a screen entered through reached: a new one within this walk's regions is an entry, as
    // those the earlier walk reached are; the part that walks on from the screen tapped reports the tap.
    void Enter(Visit& visit, const Path& path, std::vector<int>& next)
    {
        if (visit.quit || m_Index.count(visit.screen) != 0 || !Walks(visit.screen))
            return;
        visit.faults.clear();
        next.push_back(Add(visit, path, -1, "on arrival"));
    }

    bool Usable(const Visit& visit, const std::string& from, const std::string& control)
    {
        if (!visit.failure.empty())
        {
            m_Walk.faults.push_back({from, control, kWalkerFailure, visit.failure});
            return false;
        }
        for (const VisitFault& fault : visit.faults)
        {
            if (fault.kind == kLostControl)
            {
                m_Walk.faults.push_back({from, control, fault.kind, fault.detail});
                return false;
            }
        }
        return true;
    }

    // A new screen, the path that reached it first and its controls, and the edge from the screen before it
    // (none for the first).
    int Add(const Visit& visit, const Path& path, int from, const std::string& control)
    {
        const int index = static_cast<int>(m_Walk.screens.size());
        m_Walk.screens.push_back(visit.screen);
        m_Index[visit.screen] = index;
        m_Walk.paths.push_back(path);
        m_Walk.walked.push_back(Walks(visit.screen));
        m_Controls.push_back(visit.controls);
        if (from >= 0)
        {
            std::string id = path.back();
            if (!id.empty() && id.back() == '+')
                id.pop_back();
            m_Walk.edges.push_back({from, index, id, control, std::max(1, visit.taps)});
        }
        Report(visit, m_Walk.screens[from >= 0 ? from : index], control);
        return index;
    }

    // The tap's faults belong to the screen it was made on and its control; what is drawn wrong, to the screen
    // the tap reached, once.
    void Report(const Visit& visit, const std::string& from, const std::string& control)
    {
        const std::string screenPrefix = "screen:";
        for (const VisitFault& fault : visit.faults)
        {
            WalkFault found{from, control, fault.kind, fault.detail};
            std::string key = from + "\t" + control + "\t";
            // A bare collider is a fault of its screen; a text or sprite is one fault wherever it shows, on the
            // first screen it shows on.
            if (fault.where.rfind(screenPrefix, 0) == 0)
            {
                found = {visit.screen, fault.where.substr(screenPrefix.size()), fault.kind, fault.detail};
                key = fault.kind == kBareCollider ? visit.screen + "\t" + found.control + "\t" : std::string();
            }
            key += found.kind + "\t" + found.detail;
            if (m_Reported.insert(key).second)
                m_Walk.faults.push_back(found);
        }
    }

    const WalkOptions& m_Options;
    Runner m_Runner;
    Walk m_Walk;
    std::map<std::string, int> m_Index;
    std::vector<std::vector<VisitControl>> m_Controls;
    std::set<std::string> m_Reported;
    // The entries tapped through rather than walked on.
    std::set<int> m_Through;
};
} // namespace

std::string Walk::Table() const
{
    std::ostringstream table;
    for (size_t i = 0; i < screens.size(); i++)
        table << "screen\t" << i << "\t" << screens[i] << "\n";
    for (const WalkEdge& edge : edges)
        table << "edge\t" << edge.from << "\t" << (edge.to < 0 ? std::string("quit") : std::to_string(edge.to)) << "\t"
              << edge.label << "\t" << edge.taps << "\n";
    for (const WalkFault& fault : faults)
        table << "fault\t" << fault.screen << "\t" << fault.control << "\t" << fault.kind << "\t" << fault.detail
              << "\n";
    for (size_t i = 0; i < screens.size(); i++)
    {
        if (i < walked.size() && walked[i])
            table << "walked\t" << i << "\n";
        if (i < paths.size())
        {
            table << "path\t" << i;
            for (const std::string& step : paths[i])
                table << "\t" << step;
            table << "\n";
        }
    }
    return table.str();
}

Walk WalkScreens(const WalkOptions& options)
{
    return Walker(options).Run();
}

Walk ReadWalk(const std::string& table)
{
    Walk walk;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);)
    {
        std::vector<std::string> fields = Fields(line);
        if (fields.size() < 2)
            continue;
        const size_t index = static_cast<size_t>(std::atoi(fields[1].c_str()));
        if (fields[0] == "screen" && fields.size() > 2)
        {
            walk.screens.push_back(fields[2]);
            walk.paths.emplace_back();
            walk.walked.push_back(false);
        }
        else if (fields[0] == "edge" && fields.size() > 4)
            walk.edges.push_back({std::atoi(fields[1].c_str()), fields[2] == "quit" ? -1 : std::atoi(fields[2].c_str()),
                                  "", fields[3], std::atoi(fields[4].c_str())});
        else if (fields[0] == "fault" && fields.size() > 4)
            walk.faults.push_back({fields[1], fields[2], fields[3], fields[4]});
        else if (fields[0] == "walked" && index < walk.walked.size())
            walk.walked[index] = true;
        else if (fields[0] == "path" && index < walk.paths.size())
            walk.paths[index].assign(fields.begin() + 2, fields.end());
    }
    return walk;
}

Walk JoinWalks(const std::vector<Walk>& parts)
{
    Walk joined;
    std::map<std::string, int> index;
    // How many parts walk on from each screen.
    std::vector<int> walking;
    std::set<std::string> reported;
    for (const Walk& part : parts)
    {
        std::vector<int> at;
        for (size_t i = 0; i < part.screens.size(); i++)
        {
            const auto [found, added] = index.emplace(part.screens[i], static_cast<int>(joined.screens.size()));
            if (added)
            {
                joined.screens.push_back(part.screens[i]);
                joined.paths.push_back(i < part.paths.size() ? part.paths[i] : std::vector<std::string>{});
                joined.walked.push_back(false);
                walking.push_back(0);
            }
            at.push_back(found->second);
            if (i < part.walked.size() && part.walked[i])
            {
                joined.walked[found->second] = true;
                walking[found->second]++;
            }
        }
        for (WalkEdge edge : part.edges)
        {
            if (edge.from < 0 || edge.from >= static_cast<int>(at.size()) || edge.to >= static_cast<int>(at.size()))
                continue;
            edge.from = at[edge.from];
            edge.to = edge.to < 0 ? -1 : at[edge.to];
            joined.edges.push_back(edge);
        }
        // A part that leads back into another's screens sees what they draw, and reports it, again.
        for (const WalkFault& fault : part.faults)
        {
            if (reported.insert(fault.screen + "\t" + fault.control + "\t" + fault.kind + "\t" + fault.detail).second)
                joined.faults.push_back(fault);
        }
    }
    for (size_t screen = 0; screen < joined.screens.size(); screen++)
    {
        if (walking[screen] == 0)
            joined.faults.push_back({joined.screens[screen], "-", kLeftOut, "no part of the walk walks on from it"});
        else if (walking[screen] > 1)
            joined.faults.push_back({joined.screens[screen], "-", kWalkedTwice,
                                     std::to_string(walking[screen]) + " parts of the walk walk on from it"});
    }
    return joined;
}
} // namespace screenwalk
